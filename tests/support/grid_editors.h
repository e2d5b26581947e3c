#pragma once
// The editors a grid opens over its cells, as a test sees them.

#include "platform/flex_grid.h"

#include <QAbstractSlider>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QString>
#include <QToolButton>

namespace testing {

// The grid's open editor when it is (or holds the button) named `name`.
inline QWidget* gridEditor(const platform::FlexGrid* grid, const QString& name)
{
    QWidget* editor = grid->activeEditor();
    if (!editor)
        return nullptr;
    if (editor->objectName() == name)
        return editor;
    return editor->findChild<QWidget*>(name);
}

inline bool editorShown(const platform::FlexGrid* grid, const QString& name)
{
    const QWidget* editor = gridEditor(grid, name);
    return editor && !editor->isHidden();
}

// Types a whole text into the grid's open text box.
inline bool typeIntoEditor(const platform::FlexGrid* grid, const QString& text)
{
    auto* box = qobject_cast<QLineEdit*>(grid->activeEditor());
    if (!box)
        return false;
    box->setText(text);
    return true;
}

// Pastes a text into the grid's open text box through the clipboard, as the
// user's Ctrl+V does (the box's rules apply, unlike typeIntoEditor).
inline bool pasteIntoEditor(const platform::FlexGrid* grid, const QString& text)
{
    auto* box = qobject_cast<QLineEdit*>(grid->activeEditor());
    if (!box)
        return false;
    QGuiApplication::clipboard()->setText(text);
    box->paste();
    return true;
}

// Presses the button of the open picker or drop-down editor named `name`.
inline bool pressEditorButton(const platform::FlexGrid* grid, const QString& name)
{
    auto* button = qobject_cast<QToolButton*>(gridEditor(grid, name));
    if (!button)
        return false;
    button->click();
    return true;
}

// A scroll step as the user makes it (scroll bar arrow or wheel).
inline void scrollByUser(platform::FlexGrid* grid)
{
    grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

} // namespace testing
