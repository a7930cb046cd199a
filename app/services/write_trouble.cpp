#include "app/services/write_trouble.h"

#include "console/messages.h"

std::string writeFailureText(const FileFailure& failure) {
    FileFailure writing = failure;
    // Making, filling, closing or placing the file: to the user it is all writing it.
    writing.operation = FileOperation::Write;
    return "Error - " + fileFailureText(writing, true);
}

bool tellWriteFailure(const FileFailure& failure) {
    if (failure.errorNumber == 0) return false;
    showMessage(writeFailureText(failure));
    return true;
}
