/*
 * Keeps a picked subject's code and name as dynamic properties on the box, beside its shown text;
 * on a box never given them, the getters return empty strings.
 */
#include "subjects/picked_subject.h"

#include <QLineEdit>
#include <QVariant>

namespace subjects {

namespace {

const char* const kCodeProperty = "pickedCode";
const char* const kNameProperty = "pickedName";

} // namespace

void showPicked(QLineEdit* box, const QString& text, const QString& code, const QString& name)
{
    box->setProperty(kCodeProperty, code);
    box->setProperty(kNameProperty, name);
    box->setText(text);
}

QString pickedCode(const QLineEdit* box)
{
    return box->property(kCodeProperty).toString();
}

QString pickedName(const QLineEdit* box)
{
    return box->property(kNameProperty).toString();
}

} // namespace subjects
