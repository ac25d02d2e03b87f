#pragma once
// What every form gets from the platform beyond its looks: the keys (keyboard_navigation.h),
// the focus rules (focus_rules.h), the edit fields (fields.h), the hints (hint_controller.h)
// and the help key (help_key.h), all driven by the form's properties. Call once, after the
// form is loaded.

class QWidget;

namespace platform {

void InstallFormBehaviour(QWidget* form);

}  // namespace platform
