// Prompt and labels of each operation's parameter dialog, shared by the window and the CLI.
#pragma once

#include <QString>

// What the parameter dialog shows: its prompt line and the labels right of the two edits.
// An empty label hides its edit.
struct InputTexts {
    QString prompt;
    QString label1;
    QString label2;
};

// The direct rename reads as "<name> 를 [<new name>] 으로".
inline InputTexts DirectRenameInput(const QString& proposedName) {
    return {proposedName + QStringLiteral(u" 를"), QStringLiteral(u"으로"), QString()};
}

// "[search] 를 [replacement] 으로".
inline InputTexts ReplaceTextInput() {
    return {QStringLiteral(u"이름에 들어있는 문자열을 바꿉니다."), QStringLiteral(u"를"),
            QStringLiteral(u"으로")};
}

inline InputTexts AddPrefixInput() {
    return {QStringLiteral(u"이름의 앞에 지정한 문자열을 붙여줍니다."),
            QStringLiteral(u"붙일 문자열"), QString()};
}

inline InputTexts AddSuffixInput() {
    return {QStringLiteral(u"이름의 뒤에 지정한 문자열을 붙여줍니다."),
            QStringLiteral(u"붙일 문자열"), QString()};
}
