#pragma once
// Where the focus goes on a form where Qt would put it elsewhere.
//   First focus   When the window is activated while none of its controls holds the focus, the
//                 focus goes to the first control of the tab order that is a tab stop and can
//                 take the focus (for Form1 the tab strip of PageControl1). Later activations
//                 return it to the control that had it last, as Qt does.
//   Page change   However the page changes (a click on a tab, the tab strip's arrow keys,
//                 Ctrl+Tab): when the focus was on a control of the page being left, it goes to
//                 the first control of the new page that is a tab stop and can take the focus
//                 (failing that, the first that can take it at all), a field with its whole text
//                 selected; when it was on the tab strip, it stays there. Qt would instead go
//                 back to the control that last had the focus on the new page.
//   Selection     A field shows no selection while it lacks the focus: when the window loses
//                 the activation, the field's selection is put away, and it comes back with the
//                 activation. (Qt keeps showing it in an inactive window.)

class QWidget;

namespace platform {

void InstallFocusRules(QWidget* form);

}  // namespace platform
