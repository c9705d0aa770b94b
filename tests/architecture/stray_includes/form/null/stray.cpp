// A null toolkit file that reaches into the Qt toolkit: the layer check must refuse it.
#include "form/qt/qt_window.h"
