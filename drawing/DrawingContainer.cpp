// Names the drawing records' insertion modes.
#include "drawing/DrawingContainer.h"

namespace scrivora {

const char* RecordModeName(DrawingContainer::RecordMode mode) {
    switch (mode) {
        case DrawingContainer::RecordMode::Overwrite: return "Overwrite";
        case DrawingContainer::RecordMode::Lazy: return "Lazy";
        case DrawingContainer::RecordMode::Append: return "Append";
    }
    return "Unknown";
}

}  // namespace scrivora
