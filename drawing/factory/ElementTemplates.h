#pragma once
// The three element templates every creator instantiates: a line (polyline, edge hover
// collider, pen pressure), a disc (disc, circle hover collider) and a filled shape
// (polygon with an outline child, polygon hover collider). Each also carries the sizing
// and fade-out companions, and belongs to the given client's context.
#include "platform/runtime/ObjectTemplate.h"

namespace scrivora {

class DrawingContext;

struct ElementTemplates {
    platform::ObjectTemplate Line;
    platform::ObjectTemplate Disc;
    platform::ObjectTemplate FilledShape;

    static ElementTemplates Make(DrawingContext& context);
};

}  // namespace scrivora
