/*
 * Handles a form's shared keys in an event filter on its focusable widgets, before the focused
 * widget sees them. Each key press goes to KeyPress, whose result decides its fate: true consumes
 * the key, false passes it on to the widget. Arrow keys on a button continue through FocusNext and
 * NextOf, which walk the controls beside it in a circle, and F1 goes to the help.
 */
#include "platform/keyboard/keyboard_navigation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

#include "platform/form/form_model.h"
#include "platform/help/help_key.h"

namespace platform {

namespace {

// The next control of the list after the given one (or before it), wrapping, that passes the
// test; null when none does.
template <class Test>
QWidget* NextOf(const QList<QWidget*>& order, QWidget* from, bool forward, Test test) {
  const auto count = order.size();
  if (count == 0) return nullptr;
  qsizetype index = order.indexOf(from);
  // For a control not in the list, the start is chosen so that the first step lands on the first
  // control going forward, or the last going backward.
  if (index < 0) index = forward ? count - 1 : 0;
  for (qsizetype step = 1; step <= count; ++step) {
    // Adding count - step keeps the sum from going negative. With 4 controls and index 1, going
    // backward tries 0, 3, 2 and then 1. The starting control comes last, so it is returned when
    // no other passes.
    const qsizetype at = (index + (forward ? step : count - step)) % count;
    if (test(order[at])) return order[at];
  }
  return nullptr;
}

class KeyboardNavigation : public QObject {
 public:
  explicit KeyboardNavigation(QWidget* form) : QObject(form), form_(form) {
    for (QWidget* widget : form->findChildren<QWidget*>()) {
      // The focus policy is read once, at installation; a widget made focusable later gets none of
      // these keys.
      if (widget->focusPolicy() != Qt::NoFocus) widget->installEventFilter(this);
      if (auto* button = qobject_cast<QPushButton*>(widget)) button->setAutoDefault(false);
    }
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = static_cast<QWidget*>(watched);
    // A key press that a widget does not accept travels up to its parents, which may carry this
    // filter too. Acting only at the focused widget keeps one press from being handled twice.
    if (widget != QApplication::focusWidget()) return false;
    return KeyPress(widget, key);
  }

 private:
  bool KeyPress(QWidget* focused, QKeyEvent* key) {
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    auto* button = qobject_cast<QAbstractButton*>(focused);
    QWidget* control = ControlOf(focused);
    switch (key->key()) {
      case Qt::Key_Left:
      case Qt::Key_Up:
      case Qt::Key_Right:
      case Qt::Key_Down: {
        // Other controls, fields among them, need the arrows for themselves.
        if (!button) return false;
        if (modifiers & Qt::AltModifier) return true;
        const bool forward = key->key() == Qt::Key_Right || key->key() == Qt::Key_Down;
        // FocusNext returns true in every case, so a button's arrow never reaches Qt's own arrow
        // handling for buttons.
        return FocusNext(ChildControls(ParentControl(control)), control, forward,
                         Qt::TabFocusReason, CanFocus);
      }
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (!button || modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
          return false;
        }
        button->click();
        return true;
      case Qt::Key_Space:
        // Swallows only Alt+Space on a button; plain Space passes on so that Qt presses the
        // button.
        return button && (modifiers & Qt::AltModifier);
      case Qt::Key_F1:
        if (modifiers & Qt::AltModifier) return false;
        ShowHelp(control);
        return true;
      // Alt+A carries the text "a" and is swallowed, while Alt+F4 carries no text and passes on to
      // the system.
      default:
        // Alt combinations are the system's: with Alt down (and not Ctrl, which with Alt may
        // stand for AltGr), a key that would type a character types nothing.
        return (modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) &&
               !key->text().isEmpty() && key->text().at(0).isPrint();
    }
  }

  template <class Test>
  static bool FocusNext(const QList<QWidget*>& order, QWidget* from, bool forward,
                        Qt::FocusReason reason, Test test) {
    if (QWidget* next = NextOf(order, from, forward, test)) {
      // Both the Tab reason passed in and the Backtab reason make a line edit select its whole
      // text on receiving the focus.
      FocusFromKeyboard(next, forward ? reason : Qt::BacktabFocusReason);
    }
    return true;
  }

  QWidget* form_;
};

}  // namespace

// Call this once the form's controls exist, since they are collected at construction. The form
// owns the object and deletes it.
void InstallKeyboardNavigation(QWidget* form) {
  new KeyboardNavigation(form);
}

}  // namespace platform
