# What keeps the build short: precompiled headers, a fast linker, ccache.
# A clean build of everything without ccache (154 test programs, about 700
# steps, 460 of them for tests) takes 5 to 20 min on 4 quiet cores,
# depending on the machine (the program alone, 223 steps, 2 to 8), and a
# 4.9 GB build folder. No unity build: files of one
# subsystem share names in their anonymous namespaces.

# The Qt and standard headers most files include, precompiled once per
# group of targets that share compile flags (see CMakeLists.txt): the core,
# the widget layers, the core tests, the other tests.
set(TESSALY_PCH_CORE
  <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList>
  <QRegularExpression> <QSet> <QSqlDatabase> <QSqlError> <QSqlQuery> <QSqlRecord>
  <QString> <QStringList> <QVariant> <QVariantList>
  <algorithm> <functional> <memory> <optional> <stdexcept> <utility> <vector>)
set(TESSALY_PCH_WIDGETS
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QFrame> <QGroupBox>
  <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QListWidget> <QMdiArea>
  <QMdiSubWindow> <QPlainTextEdit> <QPointer> <QPushButton> <QRadioButton>
  <QStyle> <QTableView> <QTimer> <QToolButton> <QTreeWidget> <QTreeWidgetItem>
  <QWidget>)
set(TESSALY_PCH_TEST <QTest> <QTemporaryDir>)

# A target's moc and uic run need not wait until the libraries it links are
# built; otherwise the layer libraries and the tests would build one after
# another instead of side by side. (Compiles still wait for the generated
# headers of the targets below.)
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

# lld links the test programs in a fraction of the time ld.bfd takes (the
# static libraries carry debug information); gold where lld is missing.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" TESSALY_HAVE_LLD)
if(TESSALY_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
else()
  check_linker_flag(CXX "-fuse-ld=gold" TESSALY_HAVE_GOLD)
  if(TESSALY_HAVE_GOLD)
    add_link_options(-fuse-ld=gold)
  endif()
endif()

# ccache caches compiles that use a precompiled header only with this
# sloppiness (its manual, "Precompiled headers").
find_program(CCACHE ccache)
if(CCACHE AND NOT DEFINED CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER
    env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
