#pragma once
// What a window that takes the subject picker's choice as data derives
// from, apart from the picker's window so that such a caller's header
// includes no window header.

#include <QString>

namespace subjects {

// A caller that takes the choice as data: on 选择 the picker hands it the
// tag with the code and name chosen (on a 取消 that clears, two empty
// texts) and writes none of its controls. A caller that is not one gets
// its controls written as its tag's request says.
class SubjectPickerCaller {
public:
    virtual ~SubjectPickerCaller() = default;
    virtual void subjectPicked(const QString& tag, const QString& code, const QString& name) = 0;
};

} // namespace subjects
