// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliRunner.h"

#include "cli/CliOutput.h"
#include "cli/NameEditor.h"
#include "cli/TerminalProgress.h"

#include "gather/TextLists.h"
#include "list/EntryRows.h"
#include "list/FileList.h"
#include "list/Ordering.h"
#include "list/PathParts.h"
#include "list/SizeAndTimesReads.h"
#include "ops/ConflictFixes.h"
#include "ops/DateStamp.h"
#include "ops/Deletions.h"
#include "ops/ExtensionOps.h"
#include "ops/FolderOps.h"
#include "ops/LetterCase.h"
#include "ops/NameEncodings.h"
#include "ops/NumberOps.h"
#include "ops/RegexReplace.h"
#include "ops/StringEdits.h"
#include "ops/UnicodeForms.h"
#include "platform/ListedFolders.h"
#include "platform/PathCodec.h"
#include "platform/TextCompare.h"
#include "rename/Journal.h"
#include "rename/JournalFolder.h"
#include "rename/JournalReader.h"
#include "rename/ProposalCheck.h"
#include "rename/RenamePass.h"
#include "rename/RenamePlan.h"

#include "rename/Undo.h"
#include <algorithm>

#include <QCoreApplication>
#include <QDateTime>
#include <QTimeZone>
#include <memory>

namespace {

// The command line shows no optional columns.
constexpr std::uint32_t kColumnBits = 0;

const char* const kGathering = QT_TRANSLATE_NOOP("Cli", "항목을 모으는 중:");
const char* const kFolderToMake = QT_TRANSLATE_NOOP("Cli", "만들 폴더: ");
const char* const kFolderMade = QT_TRANSLATE_NOOP("Cli", "만든 폴더: ");

QString EndLine(const QString& text) {
    return text.endsWith(u'\n') ? text : text + u'\n';
}

// A failure that stops the run: its message, and no list.
void Stop(CliOutcome& outcome, int exitCode, const QString& message) {
    outcome.exitCode = exitCode;
    outcome.error += EndLine(message);
    outcome.printList = false;
}

// A pass refused before anything moved stops the run; the list is printed as a preview
// prints it, every row that cannot move with its reason on standard error.
void RefusePass(const FileList& list, const QString& message, CliOutcome& outcome,
                bool makeFolders) {
    Stop(outcome, CLI_EXIT_REFUSED, message);
    PlanProblems problems = FindPlanProblems(list, makeFolders);
    outcome.error += problems.lines;
    outcome.problemRows = std::move(problems.rows);
    outcome.printList = true;
    outcome.applied = false;
    outcome.outcomes.Clear();
}

// The window's renaming pass once confirmed: clear the selection, check, then move. Each
// row's outcome is kept for the list printed at the end.
// The progress of work that begins now, or none without a terminal to show it on.
WorkProgress BeginProgress(TerminalProgress* progress, const char* label) {
    return progress ? progress->Begin(QCoreApplication::translate("Cli", label)) : WorkProgress();
}

void EndProgress(TerminalProgress* progress) {
    if (progress)
        progress->End();
}

// One line per folder, as the preview names the folders to make and a pass those it made.
QString FolderLines(const char* label, const QStringList& folders) {
    QString lines;
    for (const QString& folder : folders)
        lines += QCoreApplication::translate("Cli", label) + EscapeField(folder) + u'\n';
    return lines;
}

void ApplyRenames(FileList& list, const QString& journalFolder, CliOutcome& outcome,
                  TerminalProgress* progress, bool makeFolders, const ListedFolders& listed) {
    list.DeselectAll();
    const ProposalCheck check = CheckProposal(list);
    if (!check.IsOk()) {
        RefusePass(list, check.message, outcome, makeFolders);
        return;
    }
    // The folders walked in this run were listed moments ago: what they held need not be read
    // again before the pass.
    std::unique_ptr<Journal> journal;
    if (!journalFolder.isEmpty()) {
        journal = std::make_unique<Journal>(journalFolder);
        journal->SetListedFolders(&listed);
    }
    PassHooks hooks;
    hooks.log = journal.get();
    hooks.makeFolders = makeFolders;
    hooks.listed = &listed;
    const WorkProgress moves = BeginProgress(progress, QT_TRANSLATE_NOOP("Cli", "바꾸는 중:"));
    hooks.progress = &moves;
    // Every row was read in this run, moments ago: the identity check just before each move
    // stands in for reading every source once more.
    RenameReport report = RunRenamePass(list, kColumnBits, hooks, SourceCheck::AtMove);
    EndProgress(progress);
    if (report.refused) {
        RefusePass(list, report.message, outcome, makeFolders);
        return;
    }
    outcome.error += FolderLines(kFolderMade, report.madeFolders);
    if (journal && !journal->LeftBehind().hiddenSources.isEmpty())
        outcome.error += HiddenSourcesText(journal->LeftBehind().hiddenSources) + u'\n';
    // The moves went on, but a pass an undo cannot fully follow is no success.
    const bool unrecorded = journal && !journal->RecordError().isEmpty();
    if (unrecorded) {
        outcome.exitCode = CLI_EXIT_REFUSED;
        outcome.error += journal->UnrecordedText() + u'\n';
    }
    // The paths before the pass are handed over as the pass keeps them, never copied: each row
    // adds only its entry and its outcome.
    PathsBefore& before = report.pathsBefore;
    const size_t count = std::min(static_cast<size_t>(list.RowCount()), before.size());
    std::vector<RowOutcome> done(count, RowOutcome::Unchanged);
    for (const RenameFailure& failure : report.failures)
        if (static_cast<size_t>(failure.row) < count)
            done[static_cast<size_t>(failure.row)] = RowOutcome::Failed;
    std::vector<const FileEntry*> entries(count);
    for (size_t row = 0; row < count; ++row) {
        const FileEntry* entry = list.ItemData(static_cast<int>(row));
        entries[row] = entry;
        // A row the pass skipped (its target is its path) keeps its path: unchanged.
        if (done[row] != RowOutcome::Failed &&
            !SamePath(SplitPath::Whole(entry->path), before.Pieces(row)))
            done[row] = RowOutcome::Moved;
    }
    outcome.applied = true;
    outcome.outcomes.Assign(std::move(entries), std::move(done), std::move(before));
    if (report.failures.empty()) {
        outcome.error += EndLine(report.message);
        return;
    }
    // The rows that did move are listed with the others; each failed row keeps its path and
    // its failure line says why.
    outcome.exitCode = CLI_EXIT_REFUSED;
    outcome.error += report.failureText;
    if (!report.madeFolders.isEmpty())
        outcome.error += MadeFoldersText(report.madeFolders.size()) + u'\n';
}

QString NameCountNote(qsizetype names, int rows) {
    // One whole sentence for each case, so a translation can order its words freely.
    //: %1 names were read for %2 rows, more names than rows.
    const QString more = QCoreApplication::translate(
        "Cli", "알림: 이름 %1개를 행 %2개에 읽었습니다; 남는 이름은 쓰지 않았습니다 (note: %1 "
               "names read for %2 rows; the names beyond the last row were left over)\n");
    //: %1 names were read for %2 rows, fewer names than rows.
    const QString fewer = QCoreApplication::translate(
        "Cli", "알림: 이름 %1개를 행 %2개에 읽었습니다; 이름이 없는 행은 그대로입니다 (note: %1 "
               "names read for %2 rows; the rows without a name keep theirs)\n");
    return (names > rows ? more : fewer).arg(QString::number(names), QString::number(rows));
}

// A text file that cannot be read or written stops the run with its message.
void ReportFileFailure(const QString& message, CliOutcome& outcome) {
    if (!message.isEmpty())
        Stop(outcome, CLI_EXIT_REFUSED, message);
}

// A refused parameter stops the run with the operation's own message, as the window shows it.
void ReportRefusal(const NameOpResult& result, CliOutcome& outcome) {
    if (result.IsRefused())
        Stop(outcome, CLI_EXIT_REFUSED, result.message);
}

// Paths that could not be read are left out, one line each; the run goes on and fails at
// its end. What the walks saw of the folders they listed is kept for a pass later in the run.
void ReportProblems(const GatherReport& report, CliOutcome& outcome, bool& problemsFound,
                    ListedFolders& listed) {
    listed.Merge(report.listed);
    for (const GatherProblem& problem : report.problems)
        outcome.error += EscapeField(problem.path) + QStringLiteral(": ") +
                         GatherProblemReason(problem.errnum) + u'\n';
    if (!report.problems.empty())
        problemsFound = true;
}

// Before a step compares or writes sizes or times: the walk has read them whenever a step
// needs them (ReadsForSteps), so this finds nothing to read unless a row came without them; a
// row that cannot be read is one line, like a path left out, and the run fails at its end.
void ReadSizesAndTimesForStep(FileList& list, CliOutcome& outcome, bool& problemsFound) {
    const SizeAndTimesReport report = ReadMissingSizesAndTimes(list, kColumnBits);
    for (const SizeAndTimesProblem& problem : report.problems)
        outcome.error += EscapeField(problem.path) + QStringLiteral(": ") +
                         SizeAndTimesProblemReason(problem) + u'\n';
    if (!report.problems.empty())
        problemsFound = true;
}

// --edit: the proposed names go through the user's editor and come back as new names. Only a
// whole list, one line for each row, is taken: a line more or less would shift names onto
// other rows.
void EditNames(FileList& list, CliOutcome& outcome) {
    const QStringList names = ListValues(list, false);
    if (names.isEmpty()) {
        outcome.error += QCoreApplication::translate("Cli", "편집할 행이 없습니다.") + u'\n';
        return;
    }
    const QString unchanged = QCoreApplication::translate("Cli", "아무 이름도 바꾸지 않았습니다.");
    QStringList edited;
    const QString failure = EditNamesInEditor(names, edited);
    if (!failure.isEmpty()) {
        Stop(outcome, CLI_EXIT_REFUSED, failure + u' ' + unchanged);
        return;
    }
    if (edited.size() != names.size()) {
        //: %1 is the number of lines read back, %2 the number of rows
        Stop(outcome, CLI_EXIT_REFUSED,
             QCoreApplication::translate("Cli", "편집한 목록은 %1줄인데 행은 %2개입니다.")
                     .arg(QString::number(edited.size()), QString::number(names.size())) +
                 u' ' + unchanged);
        return;
    }
    SetNewNames(list, edited);
}

// Only a sort by size or time and a date taken from the files need more of a gathered file
// than its name and identity; without them a walk reads no file one by one.
WalkReads ReadsForSteps(const std::vector<CliStep>& steps) {
    for (const CliStep& step : steps) {
        SortParams params;
        if (step.kind == CliStepKind::InsertDate ||
            (step.kind == CliStepKind::SortRows && SortParamsForName(step.values[0], params) &&
             IsSizeOrTimeColumn(params.key)))
            return WalkReads::SizeAndTimes;
    }
    return WalkReads::IdentityOnly;
}

ListFile ListFileOf(const CliStep& step) {
    ListFile file;
    file.path = step.values[0];
    file.standardInput = step.standardInput;
    file.nulSeparated = step.nulSeparated;
    return file;
}

} // namespace

CliOutcome RunCliSteps(FileList& list, const std::vector<CliStep>& steps,
                       const QString& journalFolder, TerminalProgress* progress, bool makeFolders) {
    CliOutcome outcome;
    bool problemsFound = false;
    FolderAnswer folderChoice = FOLDER_ITSELF;
    bool skipHidden = false; // --skip-hidden: for the folders offered after it
    // The remembered answer, as the window keeps it: every batch of paths asks afresh, a path
    // list asks only while no batch has asked. The question is answered in advance.
    FolderAnswer answer = FOLDER_UNASKED;
    const WalkReads reads = ReadsForSteps(steps);
    // What the walks of this run saw, until a step writes to the disk: a pass, a saved list and
    // an editor may each put a file where a walk saw none.
    ListedFolders listed;
    const FolderQuestion ask = [&folderChoice](const QString&) {
        return folderChoice == FOLDER_ITSELF;
    };
    for (const CliStep& step : steps) {
        switch (step.kind) {
        case CliStepKind::AddPaths:
            answer = FOLDER_UNASKED;
            ReportProblems(GatherPaths(list, step.values, answer, ask, kColumnBits,
                                       BeginProgress(progress, kGathering), skipHidden, reads),
                           outcome, problemsFound, listed);
            EndProgress(progress);
            break;
        case CliStepKind::ImportPaths: {
            QStringList paths;
            const QString failure = ReadPathListFile(ListFileOf(step), paths);
            ReportFileFailure(failure, outcome);
            if (failure.isEmpty())
                ReportProblems(GatherPaths(list, paths, answer, ask, kColumnBits,
                                           BeginProgress(progress, kGathering), skipHidden, reads),
                               outcome, problemsFound, listed);
            EndProgress(progress);
            break;
        }
        case CliStepKind::ImportNames: {
            QStringList lines;
            const QString failure = ReadListFile(ListFileOf(step), lines);
            ReportFileFailure(failure, outcome);
            if (!failure.isEmpty())
                break;
            SetNewNames(list, lines);
            // Names are given from the first row on: a count that differs means the list was
            // made for other rows, or that rows are missing.
            if (lines.size() != list.RowCount())
                outcome.error += NameCountNote(lines.size(), list.RowCount());
            break;
        }
        case CliStepKind::SaveNames:
        case CliStepKind::SavePaths:
            ReportFileFailure(
                SaveListFile(list, step.kind == CliStepKind::SavePaths, ListFileOf(step)), outcome);
            break;
        case CliStepKind::SortRows: {
            SortParams params;
            if (!SortParamsForName(step.values[0], params))
                break;
            if (IsSizeOrTimeColumn(params.key))
                ReadSizesAndTimesForStep(list, outcome, problemsFound);
            SortRowsBy(list, params);
            break;
        }
        case CliStepKind::SetFolderAnswer:
            folderChoice = step.folders;
            break;
        case CliStepKind::SkipHidden:
            skipHidden = true;
            break;
        case CliStepKind::ReplaceText:
            ReplaceTextInNames(list, step.values[0], step.values[1],
                               static_cast<ReplaceScope>(step.choice));
            break;
        case CliStepKind::AddPrefix:
            AddPrefixToNames(list, step.values[0]);
            break;
        case CliStepKind::AddSuffix:
            AddSuffixToNames(list, step.values[0]);
            break;
        case CliStepKind::SetName: {
            // Rows count from 1 on the command line; the guard keeps INT_MIN from wrapping. One
            // arg() call, so a '%' in the typed text is not filled in again.
            const int number = ReadNumber(step.values[0]);
            if (!SetProposedName(list, number >= 1 ? number - 1 : -1, step.values[1]))
                Stop(outcome, CLI_EXIT_USAGE,
                     //: %1 is the row number given, %2 the number of rows.
                     QCoreApplication::translate(
                         "Cli", "목록에 없는 행 번호입니다 (row number outside the "
                                "list): %1 (행 수 / rows: %2)")
                         .arg(step.values[0], QString::number(list.RowCount())));
            break;
        }
        case CliStepKind::DeleteName:
            RemoveStemsOfNames(list);
            break;
        case CliStepKind::DeletePosition:
            ReportRefusal(RemovePositionsInNames(list, ReadNumber(step.values[0]),
                                                 ReadNumber(step.values[1]), step.choice),
                          outcome);
            break;
        case CliStepKind::DeleteEnclosed:
            ReportRefusal(RemoveEnclosedSpansInNames(list, step.values[0], step.values[1]),
                          outcome);
            break;
        case CliStepKind::DigitsOnly:
            StripNonDigitsInNames(list);
            break;
        case CliStepKind::PadDigits:
            ReportRefusal(PadDigitRunsInNames(list, ReadNumber(step.values[0]), step.choice),
                          outcome);
            break;
        case CliStepKind::AddNumbers:
            ReportRefusal(AddNumbersToNames(list, ReadNumber(step.values[0]),
                                            ReadNumber(step.values[1]), step.choice,
                                            ReadNumber(step.values[2])),
                          outcome);
            break;
        case CliStepKind::DeleteExtension:
            DeleteExtensionInNames(list);
            break;
        case CliStepKind::AddExtension:
            AddExtensionToNames(list, step.values[0]);
            break;
        case CliStepKind::ChangeExtension:
            ChangeExtensionInNames(list, step.values[0]);
            break;
        case CliStepKind::DecodeNames:
            ReportRefusal(DecodeNamesInEncoding(list, step.values[0]), outcome);
            break;
        case CliStepKind::PrefixFolderName:
            PrefixFolderNameToNames(list);
            break;
        case CliStepKind::SuffixFolderName:
            SuffixFolderNameToNames(list);
            break;
        case CliStepKind::UnifyTargetFolder:
            // The window's picker offers only folders that exist; the same holds here.
            if (!IsExistingFolder(step.values[0])) {
                Stop(outcome, CLI_EXIT_USAGE,
                     QCoreApplication::translate("Cli", "폴더가 아닙니다 (not a folder): ") +
                         step.values[0]);
                break;
            }
            UnifyTargetFolderOfRows(list, step.values[0]);
            break;
        case CliStepKind::ReplaceRegex:
            ReportRefusal(ReplaceRegexInNames(list, step.values[0], step.values[1], step.choice),
                          outcome);
            break;
        case CliStepKind::ChangeCase:
            ChangeCaseInNames(list, step.choice);
            break;
        case CliStepKind::InsertDate:
            ReadSizesAndTimesForStep(list, outcome, problemsFound);
            InsertDatesInNames(list, step.values[0], step.choice);
            break;
        case CliStepKind::NormalizeNames:
            ReportRefusal(NormalizeNames(list, step.choice), outcome);
            break;
        case CliStepKind::AsciiNames:
            ReportRefusal(MakeNamesAscii(list, step.values.isEmpty()
                                                   ? QString(QChar(kDefaultAsciiReplacement))
                                                   : step.values.first()),
                          outcome);
            break;
        case CliStepKind::FixConflicts:
            ReportRefusal(FixConflictingNames(list), outcome);
            break;
        case CliStepKind::ResetNames:
            ResetNewNames(list);
            break;
        case CliStepKind::EditNames:
            EditNames(list, outcome);
            break;
        case CliStepKind::ApplyRenames:
            ApplyRenames(list, journalFolder, outcome, progress, makeFolders, listed);
            break;
        }
        if (step.kind == CliStepKind::SaveNames || step.kind == CliStepKind::SavePaths ||
            step.kind == CliStepKind::EditNames || step.kind == CliStepKind::ApplyRenames)
            listed.Clear();
        if (outcome.exitCode != CLI_EXIT_OK)
            break;
    }
    if (problemsFound && outcome.exitCode == CLI_EXIT_OK)
        outcome.exitCode = CLI_EXIT_REFUSED;
    return outcome;
}

PlanProblems FindPreviewProblems(const FileList& list, const std::vector<CliStep>& steps,
                                 bool makeFolders) {
    if (std::any_of(steps.cbegin(), steps.cend(),
                    [](const CliStep& step) { return step.kind == CliStepKind::ApplyRenames; }))
        return PlanProblems();
    return FindPlanProblems(list, makeFolders);
}

PlanProblems FindPlanProblems(const FileList& list, bool makeFolders) {
    // Rows that stay put and meet no other row can have no problem: a plain listing of a
    // million files plans nothing. The rows were read in this run, as a pass reads them.
    std::vector<int> listRows;
    const RenamePlan plan =
        BuildRenamePlanOfInvolvedRows(list, listRows, SourceCheck::AtMove, makeFolders);
    PlanProblems problems;
    problems.newFolders =
        FolderLines(kFolderToMake, QStringList(plan.newFolders.cbegin(), plan.newFolders.cend()));
    for (size_t at = 0; at < plan.rows.size(); ++at) {
        const PlanRow& row = plan.rows[at];
        if (row.state != RowState::Problem)
            continue;
        problems.lines += EscapeField(row.source) + u'\t' + EscapeField(row.Target()) + u'\t' +
                          ProblemReason(row.problem) + u'\n';
        problems.rows.push_back(listRows[at]);
    }
    return problems;
}

CliOutcome RunCliUndo(const QString& file, const QString& journalFolder, bool withJournal,
                      const QString& where, TerminalProgress* progress) {
    CliOutcome outcome;
    QString path = file;
    if (path.isEmpty()) {
        if (ListJournals(journalFolder).isEmpty()) {
            outcome.exitCode = CLI_EXIT_REFUSED;
            outcome.error = NoJournalText() + QStringLiteral(" (no journal in ") + journalFolder +
                            QStringLiteral(")\n");
            return outcome;
        }
        // The pass meant is the latest one here, never one in a folder the user is not in.
        const UndoChoice choice = ChooseJournalUnder(journalFolder, where);
        if (!choice.error.isEmpty() || choice.path.isEmpty()) {
            outcome.exitCode = CLI_EXIT_REFUSED;
            outcome.error =
                EndLine(!choice.error.isEmpty() ? choice.error
                                                : NoPassHereText(where, choice.latestElsewhere));
            return outcome;
        }
        path = choice.path;
    }
    std::unique_ptr<Journal> journal;
    if (withJournal)
        journal = std::make_unique<Journal>(journalFolder);
    const WorkProgress moves = BeginProgress(progress, QT_TRANSLATE_NOOP("Cli", "되돌리는 중:"));
    // Its rows are printed from the report, as a pass prints its own: where each entry was, where
    // it is now, what happened.
    outcome.undo = UndoJournal(path, journal.get(), &moves);
    const UndoReport& report = outcome.undo;
    EndProgress(progress);
    outcome.error = EndLine(report.message) +
                    QCoreApplication::translate("Cli", "변경 기록 (journal): ") + path + u'\n';
    if (report.refused || !report.problems.isEmpty())
        outcome.exitCode = CLI_EXIT_REFUSED;
    return outcome;
}

CliOutcome ListCliJournals(const QString& journalFolder) {
    CliOutcome outcome;
    for (const QString& path : ListJournals(journalFolder)) {
        JournalContents journal;
        QString error;
        if (!ReadJournal(path, journal, error, false)) {
            outcome.error += error + u'\n';
            continue;
        }
        QDateTime time = QDateTime::fromString(journal.time.left(19), Qt::ISODate);
        time.setTimeZone(QTimeZone::utc());
        QString state =
            !journal.planComplete ? QCoreApplication::translate("Cli", "시작 안 됨 (not started)")
            : journal.finished    ? QCoreApplication::translate("Cli", "끝남 (finished)")
                               : QCoreApplication::translate("Cli", "끝나지 않음 (unfinished)");
        if (!journal.undoOf.isEmpty())
            state += QCoreApplication::translate("Cli", ", 되돌리기 (an undo)");
        if (!journal.undoneBy.isEmpty())
            state += QCoreApplication::translate("Cli", ", 되돌림 (undone)");
        if (!journal.continuedBy.isEmpty())
            state += QCoreApplication::translate("Cli", ", 이어서 끝냄 (continued)");
        outcome.output += time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                          u'\t' + QString::number(journal.doneCount) + u'/' +
                          QString::number(journal.plannedCount) + u'\t' +
                          DisplayFileName(journal.folder) + u'\t' + state + u'\t' + path + u'\n';
    }
    return outcome;
}
