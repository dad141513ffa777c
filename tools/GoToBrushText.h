// What a text pasted into Go To Brush's entity field names: "12-3", "12 3"
// or a compiler's message.
#pragma once

#include <optional>
#include <string_view>

struct GoToBrushTarget {
  int entity;
  int brush;
  bool andBrush;  // a brush of the entity, not the entity itself
};

// Nothing for a plain number (the field's own text) or a text that names no
// entity or brush; the numbers must fit the fields.
std::optional<GoToBrushTarget> GoToBrushFromText(std::string_view text);
