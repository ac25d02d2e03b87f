#pragma once
// The model of a form that every behaviour of the platform works on: its controls, its pages,
// its tab order and the properties its controls inherit. It keeps no state of its own; it reads
// the widget tree that setupUi built.
//
// A control is a widget the form defines: it has a name of its own, not one of the "qt_" parts
// Qt's widgets are built from, and it lies inside no such part; the pages of a page control
// (QTabWidget) are controls although Qt keeps them in a stacked part of it. The widget that has
// the focus may be a part: the tab strip of a page control is the page control's part.
//
// The tab order is Qt's focus chain, which the form's <tabstops> set; Tab and Shift+Tab are Qt's
// own. For Form1:
//   PageControl1, Edit1, Edit2, Edit3, Button1, Edit4, Button2, Edit5, BitBtn1, Edit6, Edit7,
//   Edit8, Edit9, Edit10, Edit11, Edit12, Edit14, Button3, Button4, Edit15, Edit13
// A tab stop is a control that Tab may focus (focus policy with Qt::TabFocus); a control can take
// the focus when it has a focus policy and it and every parent are visible and enabled.
//
// A property the form sets on a control holds for the controls inside it too, unless one of them
// sets its own (form_properties.h says which properties do so).

#include <QList>
#include <QVariant>
#include <Qt>

class QTabWidget;
class QWidget;

namespace platform {

bool IsControl(const QWidget* widget);

// The controls of the form, parents before children.
QList<QWidget*> FormControls(QWidget* form);

// The page control whose page the widget is; null when the widget is no page.
QTabWidget* PageControlOf(const QWidget* widget);

// The control the widget is or is a part of; the window for the window itself.
QWidget* ControlOf(QWidget* widget);

// The control that holds the control: its page, its page control, its window.
QWidget* ParentControl(const QWidget* control);

// The controls directly inside the control, in their tab order.
QList<QWidget*> ChildControls(QWidget* control);

bool IsTabStop(const QWidget* control);
bool CanFocus(const QWidget* control);

// The first control inside the container that is a tab stop and can take the focus, failing
// that the first that can take the focus at all, or null.
QWidget* FirstFocusable(QWidget* container);

// Gives the control the focus as the keyboard does: a field's whole text is selected, so that
// typing replaces it. (A mouse click leaves the caret where it was clicked.)
void FocusFromKeyboard(QWidget* control, Qt::FocusReason reason);

// The widget itself or the nearest of its parents that passes the test; null when none does.
const QWidget* NearestUp(const QWidget* widget, bool (*test)(const QWidget*));

// The inherited value of the property: the control's own or its nearest parent's that sets it;
// `counts` says which values set it, by default any value. Invalid when none sets it.
QVariant InheritedProperty(const QWidget* control, const char* name,
                           bool (*counts)(const QVariant&) = nullptr);

}  // namespace platform
