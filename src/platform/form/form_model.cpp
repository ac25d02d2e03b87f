/*
 * Answers questions about a live widget tree: which widgets count as controls, what holds them,
 * how Tab orders them and what they inherit. IsControl is the base test: ControlOf climbs to the
 * nearest widget that passes it or to the window, ParentControl starts that climb one level up,
 * and ChildControls and FirstFocusable filter with it. Nothing is cached, so an answer holds only
 * until the tree, the names or the focus chain change.
 */
#include "platform/form/form_model.h"

#include <algorithm>

#include <QHash>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

namespace platform {

namespace {

bool IsPart(const QWidget* widget) {
  const QString name = widget->objectName();
  return name.isEmpty() || name.startsWith(QLatin1String("qt_"));
}

// Each widget's place in the window's focus chain.
QHash<const QWidget*, int> FocusChainPlaces(QWidget* window) {
  QHash<const QWidget*, int> places;
  QWidget* widget = window;
  int place = 0;
  // The chain is a ring, normally closed at the window; the contains test also ends the walk if it
  // closes on another widget, which would otherwise loop forever.
  do {
    places.insert(widget, place++);
    widget = widget->nextInFocusChain();
  } while (widget && widget != window && !places.contains(widget));
  return places;
}

}  // namespace

// Qt keeps the pages in the page control's stacked part.
QTabWidget* PageControlOf(const QWidget* widget) {
  const QWidget* stack = widget->parentWidget();
  if (!qobject_cast<const QStackedWidget*>(stack)) return nullptr;
  auto* pages = qobject_cast<QTabWidget*>(stack->parentWidget());
  return pages && pages->indexOf(const_cast<QWidget*>(widget)) >= 0 ? pages : nullptr;
}

bool IsControl(const QWidget* widget) {
  if (!widget || widget->isWindow()) return false;
  for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
    if (IsPart(w)) return false;
    // Stopping at the page matters: the stacked widget above it has a "qt_" name and would rule
    // out everything on the page. The name test comes first, so an unnamed page is no control, nor
    // is what lies on it.
    if (PageControlOf(w)) return true;
  }
  return true;
}

QList<QWidget*> FormControls(QWidget* form) {
  QList<QWidget*> controls = form->findChildren<QWidget*>();
  controls.removeIf([](const QWidget* widget) { return !IsControl(widget); });
  return controls;
}

QWidget* ControlOf(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (w->isWindow() || IsControl(w)) return w;
  }
  return nullptr;
}

QWidget* ParentControl(const QWidget* control) {
  return control->isWindow() ? nullptr : ControlOf(control->parentWidget());
}

QList<QWidget*> ChildControls(QWidget* control) {
  QList<QWidget*> children;
  if (auto* pages = qobject_cast<QTabWidget*>(control)) {
    for (int i = 0; i < pages->count(); ++i) children.append(pages->widget(i));
    return children;
  }
  for (QWidget* widget : control->findChildren<QWidget*>()) {
    // findChildren goes all the way down; the parent test keeps only the nearest level.
    if (IsControl(widget) && ParentControl(widget) == control) children.append(widget);
  }
  const QHash<const QWidget*, int> places = FocusChainPlaces(control->window());
  // A widget missing from the chain gets -1 and sorts first: places 5, none, 2 become none, 2, 5.
  // Stability keeps several such widgets in findChildren order.
  std::stable_sort(children.begin(), children.end(), [&places](QWidget* a, QWidget* b) {
    return places.value(a, -1) < places.value(b, -1);
  });
  return children;
}

bool IsTabStop(const QWidget* control) {
  return (control->focusPolicy() & Qt::TabFocus) != 0;
}

bool CanFocus(const QWidget* control) {
  // Visibility is judged relative to the window, so this works before the window is shown, while a
  // control on a page that is not current fails.
  return control->focusPolicy() != Qt::NoFocus && control->isEnabled() &&
         control->isVisibleTo(control->window());
}

QWidget* FirstFocusable(QWidget* container) {
  QList<QWidget*> order;
  for (QWidget* w = container->nextInFocusChain(); w && w != container; w = w->nextInFocusChain()) {
    if (IsControl(w) && container->isAncestorOf(w)) order.append(w);
  }
  const auto tabStop = std::find_if(order.begin(), order.end(),
                                    [](QWidget* c) { return IsTabStop(c) && CanFocus(c); });
  if (tabStop != order.end()) return *tabStop;
  const auto any = std::find_if(order.begin(), order.end(), CanFocus);
  return any != order.end() ? *any : nullptr;
}

void FocusFromKeyboard(QWidget* control, Qt::FocusReason reason) {
  control->setFocus(reason);
  // Qt selects on Tab focus only while the field has no selection, and not at all when the
  // field had the focus already; the rule is the whole text, every time.
  if (auto* field = qobject_cast<QLineEdit*>(control)) field->selectAll();
}

const QWidget* NearestUp(const QWidget* widget, bool (*test)(const QWidget*)) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (test(w)) return w;
  }
  return nullptr;
}

QVariant InheritedProperty(const QWidget* control, const char* name,
                           bool (*counts)(const QVariant&)) {
  // A value that counts rejects does not end the search; the climb goes on to the next parent,
  // through parts and past windows.
  for (const QWidget* w = control; w; w = w->parentWidget()) {
    const QVariant value = w->property(name);
    if (value.isValid() && (!counts || counts(value))) return value;
  }
  return QVariant();
}

}  // namespace platform
