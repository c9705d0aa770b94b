// A race window file that reaches for Qt and for the shell: the layer check must refuse both.
#include "form/qt/qt_window.h"
#include "shell/window_registry.h"

#include <QWidget>
