#pragma once
// The error display: an error that ends a button handler is caught once, at the edge of the
// handler, and shown in a modal error box; then the window goes on working. Qt must never see
// an exception pass through its event loop.

#include <exception>
#include <utility>

#include <QString>

namespace platform {

// Shows the error in the error box and returns when the user has closed it. The text is
// numeric::ErrorBoxText of the error (its message, with the full stop the message leaves to the
// box), shown as plain text (a field's text quoted in the message is never read as markup); the
// caption is the application title; one OK button and the critical icon; application-modal, so
// no window of the application takes input meanwhile. numeric::EAbort shows nothing. A message too
// long for six lines of the box (one that quotes a pasted megabyte) shows its beginning and its end
// with "…" between them, so that the box fits on the screen. Ctrl+C on the box copies the whole
// text.
void ShowException(const std::exception& error);

// The caption of the error box.
QString ErrorBoxCaption();

// Runs a button's action; any error it ends with goes to ShowException.
template <class Action>
void RunHandler(Action&& action) noexcept {
  try {
    std::forward<Action>(action)();
  } catch (const std::exception& error) {
    ShowException(error);
  }
}

}  // namespace platform
