// SPDX-License-Identifier: GPL-3.0-or-later
// Prompt and labels of each operation's parameter dialog, shared by the window and the CLI.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// What the parameter dialog shows: its prompt line and the labels right of the edits. An
// empty label hides its edit; the third edit, below the two, is shown by few operations.
struct InputTexts {
    QString prompt;
    QString label1;
    QString label2;
    QString label3 = {};
};

// The direct rename reads as "<name> 를 [<new name>] 으로".
inline InputTexts DirectRenameInput(const QString& proposedName) {
    //: The direct rename's prompt above the name's edit; %1 is the name the row has now.
    return {QCoreApplication::translate("Operations", "%1 를").arg(proposedName),
            QCoreApplication::translate("Operations", "으로", "direct rename: after the new name"),
            QString()};
}

// "[search] 를 [replacement] 으로".
inline InputTexts ReplaceTextInput() {
    return {QCoreApplication::translate("Operations", "이름에 들어있는 문자열을 바꿉니다."),
            QCoreApplication::translate("Operations", "를"),
            QCoreApplication::translate("Operations", "으로")};
}

// Which occurrences are replaced, in the order of ReplaceScope (ops/StringEdits.h).
inline QStringList ReplaceTextChoices() {
    return {QCoreApplication::translate("Operations", "모두"),
            QCoreApplication::translate("Operations", "처음 하나"),
            QCoreApplication::translate("Operations", "마지막 하나")};
}

inline InputTexts AddPrefixInput() {
    return {QCoreApplication::translate("Operations", "이름의 앞에 지정한 문자열을 붙여줍니다."),
            QCoreApplication::translate("Operations", "붙일 문자열"), QString()};
}

inline InputTexts AddSuffixInput() {
    return {QCoreApplication::translate("Operations", "이름의 뒤에 지정한 문자열을 붙여줍니다."),
            QCoreApplication::translate("Operations", "붙일 문자열"), QString()};
}

// "[start] 번째부터 [end] 번째까지", counted from the front or from the end.
inline InputTexts DeletePositionInput() {
    return {QCoreApplication::translate("Operations", "지정위치를 삭제합니다.(첫글자는 1번째)"),
            QCoreApplication::translate("Operations", "번째부터"),
            QCoreApplication::translate("Operations", "번째까지")};
}

inline QStringList DeletePositionChoices() {
    return {QCoreApplication::translate("Operations", "앞에서부터 삭제"),
            QCoreApplication::translate("Operations", "제일 뒤부터 삭제")};
}

inline InputTexts DeleteEnclosedInput() {
    return {QCoreApplication::translate("Operations", "지정된 문자로 묶인 부분을 삭제합니다."),
            QCoreApplication::translate("Operations", ":시작문자"),
            QCoreApplication::translate("Operations", ":끝문자")};
}

inline InputTexts PadDigitsInput() {
    return {QCoreApplication::translate("Operations", "숫자부분의 자리수를 맞춰 0을 붙입니다."),
            QCoreApplication::translate("Operations", "자리수"), QString()};
}

inline QStringList PadDigitsChoices() {
    return {QCoreApplication::translate("Operations", "제일 뒷번호 맞춤"),
            QCoreApplication::translate("Operations", "제일 앞번호 맞춤")};
}

// "[width] 자리수, [start] 시작값, [step] 증가값": the step is what each row adds.
inline InputTexts AddNumbersInput() {
    return {QCoreApplication::translate("Operations",
                                        "붙일 숫자의 자리수와 시작값, 증가값을 지정합니다."),
            QCoreApplication::translate("Operations", "자리수"),
            QCoreApplication::translate("Operations", "시작값"),
            QCoreApplication::translate("Operations", "증가값")};
}

// The step the numbering dialog opens with.
inline QString DefaultNumberStep() {
    return QStringLiteral("1");
}

inline QStringList AddNumbersChoices() {
    return {QCoreApplication::translate("Operations", "이름뒤에 번호붙임"),
            QCoreApplication::translate("Operations", "이름앞에 번호붙임"),
            QCoreApplication::translate("Operations", "폴더별로 뒤 번호붙임"),
            QCoreApplication::translate("Operations", "폴더별로 앞 번호붙임")};
}

inline InputTexts AddExtensionInput() {
    return {QCoreApplication::translate("Operations", "확장자를 뒤에 붙입니다."),
            QCoreApplication::translate("Operations", "붙일 확장자"), QString()};
}

inline InputTexts ChangeExtensionInput() {
    return {QCoreApplication::translate("Operations", "확장자를 바꿔 줍니다."),
            QCoreApplication::translate("Operations", "바꿀 확장자"), QString()};
}

// "[pattern] 를 [replacement] 으로", in the stem alone or in the whole name.
inline InputTexts ReplaceRegexInput() {
    return {
        QCoreApplication::translate(
            "Operations", "정규식에 맞는 부분을 모두 바꿉니다. (\\0: 찾은 부분, \\1~\\9: 묶음)"),
        QCoreApplication::translate("Operations", "를"),
        QCoreApplication::translate("Operations", "으로")};
}

inline QStringList ReplaceRegexChoices() {
    return {QCoreApplication::translate("Operations", "이름만"),
            QCoreApplication::translate("Operations", "확장자 포함")};
}

// The choice alone: empty labels hide both edits.
inline InputTexts ChangeCaseInput() {
    return {QCoreApplication::translate("Operations", "이름의 대소문자를 바꿉니다."), QString(),
            QString()};
}

inline QStringList ChangeCaseChoices() {
    return {QCoreApplication::translate("Operations", "모두 소문자"),
            QCoreApplication::translate("Operations", "모두 대문자"),
            QCoreApplication::translate("Operations", "단어 첫 글자만 대문자"),
            QCoreApplication::translate("Operations", "확장자만 소문자")};
}

// The encoding dialog: the prompt alone above the enlarged drop-down. Empty labels hide both
// edits.
inline InputTexts DecodeNamesInput() {
    return {
        QCoreApplication::translate("Operations", "UTF-8이 아닌 이름을 읽을 인코딩을 고릅니다."),
        QString(), QString()};
}

// The encodings of the encoding dialog, most common first; each text is the name the system's
// converters know it by.
inline QStringList NameEncodingChoices() {
    return {QStringLiteral(u"CP949"),   QStringLiteral(u"EUC-KR"), QStringLiteral(u"Shift_JIS"),
            QStringLiteral(u"GB18030"), QStringLiteral(u"Big5"),   QStringLiteral(u"Windows-1252")};
}

// The normalization dialog: the prompt alone above the enlarged drop-down of the forms.
inline InputTexts NormalizeNamesInput() {
    return {QCoreApplication::translate("Operations", "이름을 유니코드 정규화 형식으로 바꿉니다."),
            QString(), QString()};
}

// The forms, in the order of NormalForm (ops/UnicodeForms.h).
inline QStringList NormalFormChoices() {
    return {QCoreApplication::translate("Operations", "NFC (조합형, 대부분의 프로그램)"),
            QCoreApplication::translate("Operations", "NFD (분해형, macOS에서 온 이름)"),
            QCoreApplication::translate("Operations", "NFKC (호환 조합형)"),
            QCoreApplication::translate("Operations", "NFKD (호환 분해형)")};
}

// "[_] 대신 넣을 문자": what stands for a character that has no ASCII form.
inline InputTexts AsciiNamesInput() {
    return {QCoreApplication::translate(
                "Operations",
                "이름을 로마자/ASCII로 바꿉니다. ASCII로 쓸 수 없는 문자는 이 문자로 바꾸고, 비워 "
                "두면 지웁니다."),
            QCoreApplication::translate("Operations", "대신 넣을 문자"), QString()};
}

// "[format] 형식으로": the time of each file, written with Qt's date-time format letters.
inline InputTexts InsertDateInput() {
    return {QCoreApplication::translate(
                "Operations",
                "파일의 시각을 이름에 붙입니다. (yyyy 연, MM 월, dd 일, hh 시, mm 분, ss 초)"),
            QCoreApplication::translate("Operations", "형식으로"), QString()};
}

// The format the dialog opens with.
inline QString DefaultDateFormat() {
    return QStringLiteral("yyyyMMdd_");
}

// Which time and where, in the order of DateChoice (ops/DateStamp.h).
inline QStringList InsertDateChoices() {
    return {QCoreApplication::translate("Operations", "수정한 시각, 이름앞에"),
            QCoreApplication::translate("Operations", "수정한 시각, 이름뒤에"),
            QCoreApplication::translate("Operations", "사진 찍은 시각, 이름앞에"),
            QCoreApplication::translate("Operations", "사진 찍은 시각, 이름뒤에")};
}

// The title above the folder tree when the target folder of every row is chosen.
inline QString UnifyTargetFolderTitle() {
    return QCoreApplication::translate("Operations", "경로 선택");
}

// The sort dialog: the prompt alone above the enlarged drop-down. Empty labels hide both edits.
inline InputTexts SortRowsInput() {
    return {QCoreApplication::translate("Operations", "정렬 기준 설정"), QString(), QString()};
}

// The orders of the sort dialog, in the order of SortOrders() (list/Ordering.h).
inline QStringList SortOrderTexts() {
    return {QCoreApplication::translate("Operations", "파일 이름에 따라 오름차순"),
            QCoreApplication::translate("Operations", "파일 이름에 따라 내림차순"),
            QCoreApplication::translate("Operations", "전체경로에 따라 오름차순"),
            QCoreApplication::translate("Operations", "전체경로에 따라 내림차순"),
            QCoreApplication::translate("Operations", "파일 크기에 따라 오름차순"),
            QCoreApplication::translate("Operations", "파일 크기에 따라 내림차순"),
            QCoreApplication::translate("Operations", "수정한 시각에 따라 오름차순"),
            QCoreApplication::translate("Operations", "수정한 시각에 따라 내림차순"),
            QCoreApplication::translate("Operations", "만든 시각에 따라 오름차순"),
            QCoreApplication::translate("Operations", "만든 시각에 따라 내림차순"),
            QCoreApplication::translate("Operations", "이름 (자연순) 오름차순"),
            QCoreApplication::translate("Operations", "이름 (자연순) 내림차순")};
}
