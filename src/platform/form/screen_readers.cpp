#include "platform/form/screen_readers.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// The property that marks a form's window, which reads as a window.
constexpr const char* kFormWindowProperty = "formWindow";

// A disabled edit field: its text can be read, but it takes neither the focus nor an edit.
// Qt's own line edit reports every field focusable, by its focus policy, and editable.
class DisabledFieldInterface : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit DisabledFieldInterface(QLineEdit* field)
      : QAccessibleWidget(field, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    const bool enabled = field()->isEnabled();
    state.focusable = enabled && state.focusable;
    state.editable = enabled;
    state.readOnly = !enabled;
    state.selectableText = true;
    return state;
  }

  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Value ? field()->text() : QAccessibleWidget::text(kind);
  }

  QString text(int start, int end) const override {
    return field()->text().mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(field()->text().size()); }
  int cursorPosition() const override { return field()->cursorPosition(); }
  void setCursorPosition(int) override {}
  int selectionCount() const override { return 0; }
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  QRect characterRect(int) const override { return QRect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return QString();
  }

 private:
  QLineEdit* field() const { return static_cast<QLineEdit*>(widget()); }
};

// One tab of a tab strip. Qt's own tab reports the selected tab as focused, never as selected.
class TabInterface : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TabInterface(QTabBar* tabs, int index) : tabs_(tabs), index_(index) {}

  bool isValid() const override { return tabs_ && index_ < tabs_->count(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return isValid() ? tabs_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(tabs_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  void setText(QAccessible::Text, const QString&) override {}

  QString text(QAccessible::Text kind) const override {
    if (!isValid() || kind != QAccessible::Name) return QString();
    return tabs_->accessibleTabName(index_).isEmpty() ? tabs_->tabText(index_).remove(u'&')
                                                      : tabs_->accessibleTabName(index_);
  }

  QRect rect() const override {
    if (!isValid()) return QRect();
    const QRect tab = tabs_->tabRect(index_);
    return QRect(tabs_->mapToGlobal(tab.topLeft()), tab.size());
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    const bool current = tabs_->currentIndex() == index_;
    state.selectable = true;
    state.selected = current;
    state.focusable = tabs_->focusPolicy() != Qt::NoFocus;
    state.focused = current && tabs_->hasFocus();
    state.disabled = !tabs_->isTabEnabled(index_) || !tabs_->isEnabled();
    state.invisible = !tabs_->isVisible() || !tabs_->isTabVisible(index_);
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (isValid() && name == pressAction()) tabs_->setCurrentIndex(index_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  int index() const { return index_; }

 private:
  QPointer<QTabBar> tabs_;
  int index_;
};

class TabBarInterface : public QAccessibleWidget {
 public:
  explicit TabBarInterface(QTabBar* tabs) : QAccessibleWidget(tabs, QAccessible::PageTabList) {}

  ~TabBarInterface() override {
    for (QAccessible::Id id : std::as_const(tabIds_)) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return tabs()->count(); }

  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= tabs()->count()) return nullptr;
    if (!tabIds_.contains(index)) {
      tabIds_.insert(index,
                     QAccessible::registerAccessibleInterface(new TabInterface(tabs(), index)));
    }
    return QAccessible::accessibleInterface(tabIds_.value(index));
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* tab = dynamic_cast<const TabInterface*>(child);
    return tab && tab->parent() == this ? tab->index() : -1;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint at = tabs()->mapFromGlobal(QPoint(x, y));
    const int index = tabs()->tabAt(at);
    return index >= 0 ? child(index) : nullptr;
  }

 private:
  QTabBar* tabs() const { return static_cast<QTabBar*>(widget()); }

  mutable QHash<int, QAccessible::Id> tabIds_;
};

// The hint window, a pop-up that reads as a tool tip with its text as its name.
class HintWindowInterface : public QAccessibleWidget {
 public:
  explicit HintWindowInterface(QLabel* window) : QAccessibleWidget(window, QAccessible::ToolTip) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return static_cast<QLabel*>(widget())->text();
    return QAccessibleWidget::text(kind);
  }
};

// Qt asks for each class of the object, the most derived first; only the class's own turn
// counts, so that a subclass keeps the interface Qt gives it. Qt asks once and keeps the answer;
// for a field it asks already while the form is built, when the field is disabled and before any
// property of the form is set, so only what the widget is then can decide.
QAccessibleInterface* FormInterface(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget || className != QLatin1String(object->metaObject()->className())) return nullptr;
  if (widget->isWindow() && widget->property(kFormWindowProperty).toBool()) {
    return new QAccessibleWidget(widget, QAccessible::Window);
  }
  if (auto* field = qobject_cast<QLineEdit*>(widget)) {
    return field->isEnabled() ? nullptr : new DisabledFieldInterface(field);
  }
  if (auto* tabs = qobject_cast<QTabBar*>(widget)) return new TabBarInterface(tabs);
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    return label->windowType() == Qt::ToolTip ? new HintWindowInterface(label) : nullptr;
  }
  return nullptr;
}

}  // namespace

void InstallScreenReaderInterfaces() {
  QAccessible::installFactory(FormInterface);
}

void ReadAsWindow(QWidget* form) {
  InstallScreenReaderInterfaces();
  form->setProperty(kFormWindowProperty, true);
}

}  // namespace platform
