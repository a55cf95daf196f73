#pragma once
// The built-in templates of every box kind this layer knows, made of plain platform widgets
// (desktop, phone and phone-portrait layouts). The UI kit and later subsystems replace
// entries of the registry with their own builders at start-up.
#include "app/dialogs/BoxTemplates.h"

namespace scrivora {

BoxTemplateRegistry DefaultBoxTemplates();

}  // namespace scrivora
