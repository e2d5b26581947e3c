#pragma once
// A tree of the file system's folders from "/" down, files not shown: each
// folder is read when it is first expanded, in the background, so a folder
// with many subfolders opens without a stall. The folder chosen is asked for
// as a path, never read back from a node's text.

#include <QString>
#include <QTreeView>

#include <optional>

class QFileSystemModel;

namespace platform {

class FolderTree : public QTreeView {
    Q_OBJECT
public:
    explicit FolderTree(QWidget* parent = nullptr);

    // The folder chosen ("" for none).
    QString path() const;
    // Chooses an existing folder (opened down to it and scrolled to); false,
    // and the tree left where it was, for anything else.
    bool setPath(const QString& path);

    // Makes the folder `name` in the folder `parent`: its path, or none.
    std::optional<QString> makeFolder(const QString& parent, const QString& name);
    // Renames a folder within its parent: its new path, or none (the name
    // taken, or not allowed there).
    std::optional<QString> renameFolder(const QString& path, const QString& newName);

signals:
    // Another folder was chosen, by the user or by setPath.
    void pathChanged(const QString& path);

private:
    QFileSystemModel* m_model;
};

} // namespace platform
