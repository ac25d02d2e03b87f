#pragma once
// The two shaft checks, each the action of one button. A check reads its fields, computes in
// extended precision with doubles for its named values, and writes its results as text. It
// keeps nothing between presses. The first error ends it and propagates as a numeric::Exception;
// fields written before the error keep their new text. A shaft that cannot exist (an inner
// diameter larger than the outer one, or a negative diameter) ends a check as soon as both
// diameters are read, with checks::EImpossibleShaft (shaft_geometry.h).

#include "checks/form_fields.h"

namespace checks {

// Torsion of a hollow shaft: Edit1 outer and Edit2 inner diameter (mm), Edit3 torque (N·m),
// Edit5 yield strength (MPa), Edit6 safety factor -> Edit4 maximum shear stress and Edit7
// allowable shear stress (MPa), and the verdict. Edit4 is written before the allowable stress
// is computed, so an error there leaves the new maximum stress showing; an error anywhere leaves
// no verdict showing.
void TorsionCheck(FormFields& form);

// Axial load: Edit8 yield strength (MPa), Edit9 safety factor, Edit10 outer and Edit11 inner
// diameter (mm), Edit12 force (N) -> Edit13 stress (MPa), Edit14 allowable force (N) and
// Edit15 the same in kgf (N / 10). Nothing is written unless every step succeeds.
void AxialCheck(FormFields& form);

}  // namespace checks
