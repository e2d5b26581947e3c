#pragma once
// Seals for the seal tests: the demo database with its seals replaced by the
// test's own, each written here.

#include "support/window_fixture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace testing {

// A red bitmap of w × h pixels, as a seal picture is stored.
inline QByteArray sealPicture(int w = 8, int h = 8)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// One seal; heights and widths in centimetres.
struct Seal {
    QString number{};
    QString name{};
    QVariant picture{};
    double height = 2;
    double width = 2;
    QString department{};
    QString post{};
    QVariant retired{}; // 作废日期
    QVariant reason{};  // 作废原因
};

inline void addSeal(TestEnv& env, const Seal& s)
{
    env.exec("INSERT INTO XZ印章设置 (编号, 名称, 文件, 高度, 宽度, 部门, 岗位, 作废日期, 作废原因) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {s.number, s.name, s.picture, s.height, s.width, s.department, s.post, s.retired, s.reason});
}

// The demo database without its seals.
inline void demoWithoutSeals(TestEnv& env)
{
    demoData(env);
    env.exec("DELETE FROM XZ印章设置");
}

} // namespace testing
