/*
 * Steers the focus and field selections of a form from one event filter, installed on the form,
 * the pages of its page controls and its line edits. A page change takes two steps that depend on
 * their order: the old page's Hide event records where the focus was, then currentChanged consumes
 * that record and places the focus. Selections are likewise stored on a focus loss and restored on
 * the matching return. The filter returns false throughout, so Qt still handles each event.
 */
#include "platform/keyboard/focus_rules.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>

#include "platform/form/form_model.h"

namespace platform {

namespace {

// Where the focus was when a page control's page was hidden for a page change.
enum class FocusWas { kElsewhere, kOnLeftPage, kOnTabStrip };

// A field's selection, put away while the window is inactive.
struct Selection {
  int anchor = 0;
  int cursor = 0;
};

class FocusRules : public QObject {
 public:
  // The form owns this object as its child. Pages and fields are collected once, here, so those
  // added later are not watched.
  explicit FocusRules(QWidget* form) : QObject(form), form_(form) {
    form->installEventFilter(this);
    for (QWidget* widget : form->findChildren<QWidget*>()) {
      if (auto* pages = qobject_cast<QTabWidget*>(widget)) {
        for (QWidget* page : ChildControls(pages)) page->installEventFilter(this);
        connect(pages, &QTabWidget::currentChanged, this,
                [this, pages](int index) { PageChanged(pages, pages->widget(index)); });
      }
      if (qobject_cast<QLineEdit*>(widget)) widget->installEventFilter(this);
    }
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
      case QEvent::WindowActivate:
        // focusWidget() remembers the form's last focused child even while the window is inactive,
        // so this holds only while no child has that place.
        if (widget == form_ && !form_->focusWidget()) {
          if (QWidget* first = FirstFocusable(form_)) {
            FocusFromKeyboard(first, Qt::ActiveWindowFocusReason);
          }
        }
        break;
      case QEvent::Hide:
        // Hiding the whole form hides its pages too; that is no page change and must leave no
        // record.
        if (form_->isVisible()) PageHidden(widget);
        break;
      case QEvent::FocusOut:
      case QEvent::FocusIn:
        if (auto* field = qobject_cast<QLineEdit*>(widget)) {
          FieldFocus(field, static_cast<QFocusEvent*>(event));
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // The page is hidden while the page changes, before Qt moves the focus.
  void PageHidden(QWidget* page) {
    QTabWidget* pages = PageControlOf(page);
    if (!pages) return;
    QWidget* focus = QApplication::focusWidget();
    FocusWas was = FocusWas::kElsewhere;
    if (focus && page->isAncestorOf(focus)) {
      was = FocusWas::kOnLeftPage;
    } else if (focus && ControlOf(focus) == pages) {
      // Compared through ControlOf because the focus may sit on an inner part of the page control,
      // not on the page control itself.
      was = FocusWas::kOnTabStrip;
    }
    leftPages_.insert(page, was);
  }

  void PageChanged(QTabWidget* pages, QWidget* page) {
    FocusWas was = FocusWas::kElsewhere;
    for (QWidget* left : ChildControls(pages)) {
      // Taking the record removes it, so it steers one change only. Going from page 0 to page 1,
      // the record found is page 0's.
      if (left != page && leftPages_.contains(left)) was = leftPages_.take(left);
    }
    if (was == FocusWas::kOnLeftPage) {
      if (QWidget* first = FirstFocusable(page)) {
        FocusFromKeyboard(first, Qt::TabFocusReason);
      } else {
        // The new page has nothing that can take the focus, so the tab strip gets it.
        pages->setFocus(Qt::TabFocusReason);
      }
    } else if (was == FocusWas::kOnTabStrip && ControlOf(QApplication::focusWidget()) != pages) {
      pages->setFocus(Qt::OtherFocusReason);
    }
  }

  void FieldFocus(QLineEdit* field, QFocusEvent* event) {
    // A focus change for any other reason, such as Tab or a click, makes its own selection, so a
    // stored one is dropped.
    if (event->reason() != Qt::ActiveWindowFocusReason) {
      putAway_.remove(field);
      return;
    }
    if (event->type() == QEvent::FocusOut) {
      if (!field->hasSelectedText()) return;
      const int start = field->selectionStart();
      const int end = field->selectionEnd();
      const int cursor = field->cursorPosition();
      // The field reports start, end and cursor but no anchor, which is the end opposite the
      // cursor. A selection from 4 back to 1 has start 1, end 4 and cursor 1, so the anchor is 4.
      putAway_.insert(field, {cursor == start ? end : start, cursor});
      field->deselect();
    } else if (putAway_.contains(field)) {
      const Selection selection = putAway_.take(field);
      // The length is negative for a backward selection: anchor 4 and cursor 1 give -3, which puts
      // the cursor back at 1, so Shift with an arrow extends from the same side.
      field->setSelection(selection.anchor, selection.cursor - selection.anchor);
    }
  }

  QWidget* form_;
  // The pointers in both tables serve only as keys and are not dereferenced through them.
  QHash<QWidget*, FocusWas> leftPages_;
  QHash<QLineEdit*, Selection> putAway_;
};

}  // namespace

// Call this after the form's pages and fields exist. The form deletes the object.
void InstallFocusRules(QWidget* form) {
  new FocusRules(form);
}

}  // namespace platform
