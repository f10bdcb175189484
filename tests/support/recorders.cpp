/*
 * Replaces the message and file-dialog handlers with test hooks: MsgRecorder logs every message
 * and answers confirmations from its queue, its destructor reinstalls the fatal refusal, and
 * FileDialogAnswer returns its stored path until it is destroyed.
 */
#include "recorders.h"

namespace talwen::test {

MsgRecorder::MsgRecorder() {
    Msg::setHandler([this](Msg::Kind kind, const QString& text) {
        messages.append({kind, text});
        if (kind != Msg::Kind::Confirmation)
            return true;
        // Only confirmations use up a queued answer; other kinds return true and leave the queue
        // alone.
        return answers.isEmpty() ? true : answers.takeFirst();
    });
}

void refuseUnrecordedMessages() {
    Msg::setHandler([](Msg::Kind, const QString& text) {
        qFatal("a message box would wait for a click here: %s", qPrintable(text));
        return false;
    });
}

MsgRecorder::~MsgRecorder() {
    refuseUnrecordedMessages();
}

QStringList MsgRecorder::texts() const {
    QStringList out;
    for (const auto& m : messages)
        out << m.second;
    return out;
}

QString MsgRecorder::last() const {
    return messages.isEmpty() ? QString() : messages.last().second;
}

FileDialogAnswer::FileDialogAnswer(const QString& path)
    : m_path(path) {
    FileDialogs::setHook([this](FileDialogs::Kind, const QString&) { return m_path; });
}

FileDialogAnswer::~FileDialogAnswer() {
    FileDialogs::setHook({});
}

} // namespace talwen::test
