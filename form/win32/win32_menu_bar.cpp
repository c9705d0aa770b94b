// The menu bar from its items: on the bar in their order, each drop-down with its commands.
#include "form/win32/win32_menu_bar.h"

#include "form/layout_queries.h"
#include "form/win32/wide_text.h"

namespace form_win32 {
namespace {

void append(HMENU menu, UINT flags, UINT_PTR item, std::string_view caption)
{
    const std::wstring text = wideText(caption); // no '&' in a caption: no access key
    if (!AppendMenuW(menu, flags, item, text.c_str()))
        refuseCreation("AppendMenuW", caption);
}

} // namespace

Menu Win32MenuBar::build(std::span<const form::MenuItemLayout> menu)
{
    if (menu.empty())
        return {};
    Menu bar = makeMenu(false);
    for (std::size_t index = 0; index < menu.size(); ++index) {
        const form::MenuItemLayout& item = menu[index];
        if (!item.parent.empty())
            continue;
        if (!form::opensDropDown(menu, item.name)) {
            append(bar.get(), MF_STRING, UINT_PTR(firstCommand + int(index)), item.caption);
            continue;
        }
        Menu dropDown = makeMenu(true);
        for (std::size_t entry = 0; entry < menu.size(); ++entry)
            if (menu[entry].parent == item.name)
                append(dropDown.get(), MF_STRING, UINT_PTR(firstCommand + int(entry)), menu[entry].caption);
        append(bar.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(dropDown.get()), item.caption);
        dropDown.giveAway(); // the bar destroys it with itself
    }
    return bar;
}

int Win32MenuBar::commandOf(std::span<const form::MenuItemLayout> menu, std::string_view item)
{
    for (std::size_t index = 0; index < menu.size(); ++index)
        if (menu[index].name == item)
            return firstCommand + int(index);
    return 0;
}

std::string_view Win32MenuBar::itemOf(std::span<const form::MenuItemLayout> menu, int command)
{
    const int index = command - firstCommand;
    if (index < 0 || std::size_t(index) >= menu.size())
        return {};
    return menu[std::size_t(index)].name;
}

} // namespace form_win32
