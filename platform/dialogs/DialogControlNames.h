// Accessible names for the controls of a dialog built from a template.
#pragma once

#include <span>
#include <vector>

struct DlgItemRecord;
class QWidget;

// Gives every control in widgets (one per item, in template order) the name of its label:
// its own text for buttons and check boxes, else the static text beside it on its row,
// the one just above it, or its group box's title;
// buttons that share a text also carry the label of their row, so they can be told apart.
void AfxNameDialogControls(std::span<const DlgItemRecord> items, const std::vector<QWidget*>& widgets);
