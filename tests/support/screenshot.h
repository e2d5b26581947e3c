#pragma once
// A picture of a widget as the user would see it, for a person to look at.
// Written only when asked: with TESSALY_SCREENSHOTS set, into that folder
// (or, when it is "1", into tessaly-screenshots under the temp folder).

#include <QString>

class QWidget;

namespace testing {

// The folder pictures go to, or empty when none are asked for.
QString screenshotFolder();
// Saves `widget` as <name>.png there; returns the path, or empty when no
// pictures are asked for. A failed save fails the running test.
QString screenshot(QWidget* widget, const QString& name);

} // namespace testing
