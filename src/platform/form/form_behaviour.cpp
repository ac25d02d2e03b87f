/*
 * Installs keys, focus rules and field handling on a loaded form, then calls
 * HintController::instance() for its effect alone.
 */
#include "platform/form/form_behaviour.h"

#include "platform/form/fields.h"
#include "platform/help/hint_controller.h"
#include "platform/keyboard/focus_rules.h"
#include "platform/keyboard/keyboard_navigation.h"

namespace platform {

void InstallFormBehaviour(QWidget* form) {
  InstallKeyboardNavigation(form);
  InstallFocusRules(form);
  PrepareFields(form);
  HintController::instance();
}

}  // namespace platform
