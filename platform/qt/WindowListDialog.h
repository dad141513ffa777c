// The list behind Window > More Windows...: every map window, to pick one from.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Runs the modal "Select Window" list on the titles with entry `current` chosen; returns the
// entry chosen with OK, or -1.
int AfxChooseWindow(QWidget* pOwner, const QStringList& titles, int current);
