/*
 * Gives a form its keyboard navigation, focus rules and prepared fields, then calls up the shared
 * hint controller and help manager.
 */
#include "platform/form_behaviour.h"

#include "platform/fields.h"
#include "platform/focus_rules.h"
#include "platform/help_manager.h"
#include "platform/hint_controller.h"
#include "platform/keyboard_navigation.h"

namespace platform {

void InstallFormBehaviour(QWidget* form) {
  InstallKeyboardNavigation(form);
  InstallFocusRules(form);
  PrepareFields(form);
  HintController::instance();
  HelpManager::instance();
}

}  // namespace platform
