#pragma once
// What the keyboard, hint and help tests share: keys pressed as the window system delivers
// them, and the focus described in a word.

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

namespace keys_test {

// Presses a key as the window system delivers it, to the window with the focus: a stroke is a
// key sequence in portable text ("Tab", "Ctrl+Shift+Tab", "Return", "Enter" of the keypad).
inline void Press(QWidget* window, const QString& stroke) {
  const QKeyCombination combination = QKeySequence::fromString(stroke)[0];
  Qt::Key key = combination.key();
  Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
  if (key == Qt::Key_Tab && (modifiers & Qt::ShiftModifier)) key = Qt::Key_Backtab;
  if (key == Qt::Key_Enter) modifiers |= Qt::KeypadModifier;
  QWindow* target = QGuiApplication::focusWindow();
  QTest::keyClick(target ? target : window->windowHandle(), key, modifiers);
}

// The focus in a word: "PageControl1@1" for the tab strip showing page 1, "Edit8[650]" for a
// field with "650" selected, "Edit8|2" for one with the caret at 2 and nothing selected, the
// name for any other control.
inline QString Describe(const QWidget* window) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) return QStringLiteral("nothing");
  if (focus->window() != window) return QStringLiteral("another window");
  if (qobject_cast<QTabBar*>(focus)) focus = focus->parentWidget();
  const QString name = focus->objectName();
  if (auto* pages = qobject_cast<QTabWidget*>(focus)) {
    return QStringLiteral("%1@%2").arg(name).arg(pages->currentIndex());
  }
  if (auto* field = qobject_cast<QLineEdit*>(focus)) {
    if (field->hasSelectedText()) return QStringLiteral("%1[%2]").arg(name, field->selectedText());
    return QStringLiteral("%1|%2").arg(name).arg(field->cursorPosition());
  }
  return name;
}

// The fields other than the focused one that show a selection.
inline QStringList UnfocusedSelections(const QWidget* window) {
  QStringList names;
  for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
    if (!field->hasFocus() && field->hasSelectedText()) names.append(field->objectName());
  }
  return names;
}

}  // namespace keys_test
