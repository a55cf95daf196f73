#pragma once
// Dialog rig options for the menus' tests.
#include "app/tests/DialogTestRig.h"

namespace scrivora::testing {

inline DialogRigOptions PhoneRig(bool mobile = true) {
    DialogRigOptions options;
    options.mobile = mobile;
    return options;
}

}  // namespace scrivora::testing
