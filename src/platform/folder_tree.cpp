/*
 * Shows only folders, from "/" down, through a QFileSystemModel, and passes them in and out as
 * paths. The constructor sets the model up and turns each change of the current index into
 * pathChanged. setPath opens every ancestor before it selects a folder. makeFolder goes through
 * the model, while renameFolder renames on disk directly.
 */
#include "platform/folder_tree.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>

namespace platform {

FolderTree::FolderTree(QWidget* parent) : QTreeView(parent), m_model(new QFileSystemModel(this))
{
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    // The model's mkdir fails while the model is read-only, so makeFolder depends on this.
    m_model->setReadOnly(false);
    m_model->setRootPath(QStringLiteral("/"));
    setModel(m_model);
    // Only the name column stays visible.
    for (int c = 1; c < m_model->columnCount(); ++c)
        hideColumn(c);
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now) { emit pathChanged(now.isValid() ? m_model->filePath(now) : QString()); });
}

QString FolderTree::path() const
{
    const QModelIndex at = currentIndex();
    return at.isValid() ? m_model->filePath(at) : QString();
}

bool FolderTree::setPath(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return false;
    const QModelIndex at = m_model->index(QDir(path).absolutePath());
    if (!at.isValid())
        return false;
    // Each ancestor is expanded, so the chosen folder is visible before it becomes current.
    for (QModelIndex up = at.parent(); up.isValid(); up = up.parent())
        expand(up);
    setCurrentIndex(at);
    scrollTo(at);
    return true;
}

std::optional<QString> FolderTree::makeFolder(const QString& parent, const QString& name)
{
    const QModelIndex under = m_model->index(QDir(parent).absolutePath());
    if (!under.isValid())
        return std::nullopt;
    const QModelIndex made = m_model->mkdir(under, name);
    if (!made.isValid())
        return std::nullopt;
    return m_model->filePath(made);
}

std::optional<QString> FolderTree::renameFolder(const QString& path, const QString& newName)
{
    const QFileInfo old(path);
    const QString target = old.dir().filePath(newName);
    // A name already taken gives none before any rename is tried.
    if (QFileInfo::exists(target) || !QDir().rename(old.absoluteFilePath(), target))
        return std::nullopt;
    return target;
}

} // namespace platform
