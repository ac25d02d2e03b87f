#pragma once
// Glyph buttons of a kind. The form gives such a button a "kind" property; the kind brings its
// glyph and decides what a press does. A close-kind button ("bkClose") shows the BBCLOSE glyph
// left of its caption and closes the window that holds it; the click handler the form names
// for it never runs.

#include <QAbstractButton>
#include <QObject>
#include <QWidget>

namespace platform {

enum class ButtonKind { kCustom, kClose };

ButtonKind KindOf(const QAbstractButton* button);

// Gives a button of a kind its kind's glyph: BBCLOSE holds two 18 x 18 images side by side,
// for the enabled and the disabled button; the colour of its bottom-left pixel is transparent.
void SetUpGlyph(QAbstractButton* button);

// Binds the button's click to the form's handler, or for a close-kind button to closing the
// button's window instead.
template <class Form>
void ConnectGlyphButton(QAbstractButton* button, Form* form, void (Form::*handler)()) {
  if (KindOf(button) == ButtonKind::kClose) {
    QObject::connect(button, &QAbstractButton::clicked, form,
                     [button] { button->window()->close(); });
  } else {
    QObject::connect(button, &QAbstractButton::clicked, form, handler);
  }
}

}  // namespace platform
