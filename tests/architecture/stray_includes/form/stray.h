// A header of the form interface that reaches for Qt: the layer check must refuse it.
#include <QWidget>
