"""Screenshots of the page in headless Chromium at a device pixel ratio: the race under way, the
File menu open, the About box, the rules and the end. `python3 page_screenshots.py --site
build-web/site --folder OUT --scale 2` writes OUT/page-RATIO-WHAT.png."""

import argparse
import os

import page_session
from page_test import Page


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True)
    parser.add_argument("--folder", required=True)
    parser.add_argument("--scale", type=float, default=1)
    arguments = parser.parse_args()
    os.makedirs(arguments.folder, exist_ok=True)

    with page_session.served(arguments.site) as url, page_session.Browser(scale=arguments.scale) as browser:
        page = Page(browser, url, arguments.scale)

        def shot(what):
            page.settle()
            path = os.path.join(arguments.folder, f"page-{arguments.scale:g}-{what}.png")
            browser.driver.save_screenshot(path)
            print(path)

        page.load()
        page.tap("a", 40)
        page.tap("k", 26)
        shot("race")
        page.click_menu("Файл")
        shot("menu")
        page.click_menu("О программе")
        shot("about")
        page.tap("Escape")
        page.click_menu("Справка")
        shot("rules")
        page.tap("Enter")
        page.click_menu("Файл")
        page.click_menu("Выход")
        shot("ended")


if __name__ == "__main__":
    main()
