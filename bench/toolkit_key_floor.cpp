// The toolkit's floor for the key path: the bare Qt main window of the toolkit floor with one
// label that each release of A or K moves a step, as a plain Qt program would.
#include "floor_window.h"
#include "moving_label.h"

int main(int, char** argv)
{
    return bench::runFloorWindow(argv[0], [](QWidget* client) {
        auto* label = new bench::MovingLabel(QStringLiteral("Машина"), client);
        label->setGeometry(0, 80, 80, 40);
        return true;
    });
}
