<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ko_KR">
<context>
    <name>Cli</name>
    <message>
        <source>알 수 없는 옵션입니다: %1</source>
        <extracomment>%1 is the option as typed</extracomment>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>알 수 없는 옵션입니다: %1. 혹시 %2 옵션인가요?</source>
        <extracomment>%1 is the option as typed, %2 the known option nearest to it</extracomment>
        <translation>unknown option: %1. Did you mean %2?</translation>
    </message>
    <message>
        <source>값을 받지 않는 옵션입니다: %1</source>
        <extracomment>%1 is the option with the value as typed, for example --apply=yes</extracomment>
        <translation>this option takes no value: %1</translation>
    </message>
    <message>
        <source>%1 뒤에는 %2 중 하나: %3</source>
        <extracomment>%1 is the option, %2 the words it takes, %3 the word typed</extracomment>
        <translation>%1 takes one of %2: %3</translation>
    </message>
    <message>
        <source>항목을 모으는 중:</source>
        <translation>Gathering:</translation>
    </message>
    <message>
        <source>바꾸는 중:</source>
        <translation>Renaming:</translation>
    </message>
    <message>
        <source>편집할 행이 없습니다.</source>
        <translation>There are no rows to edit.</translation>
    </message>
    <message>
        <source>아무 이름도 바꾸지 않았습니다.</source>
        <translation>No name was changed.</translation>
    </message>
    <message>
        <source>편집한 목록은 %1줄인데 행은 %2개입니다.</source>
        <extracomment>%1 is the number of lines read back, %2 the number of rows</extracomment>
        <translation>The edited list has %1 lines for %2 rows.</translation>
    </message>
    <message>
        <source>되돌리는 중:</source>
        <translation>Undoing:</translation>
    </message>
    <message>
        <source>목록에 추가하기:</source>
        <translation>Adding to the list:</translation>
    </message>
    <message>
        <source>연이은 경로는 한 번에 추가됩니다 (한 번 끌어다 놓기처럼). 한 경로는 한 행이 됩니다</source>
        <translation>consecutive paths are added at once (like one drop); one path makes one row</translation>
    </message>
    <message>
        <source>이제부터 폴더를 항목 하나로(itself, 기본값) 또는 그 안의 모든 파일로(files) 추가합니다</source>
        <translation>from here on, add a folder as one row (itself, the default) or as every file in it (files)</translation>
    </message>
    <message>
        <source>FILE의 줄마다 경로를 추가합니다. FILE이 - 이면 표준 입력. 상대 경로인 줄은 FILE이 있는 폴더에서(표준 입력이면 작업 폴더에서) 찾습니다. 앞서 준 --folders 답이 그대로 쓰입니다</source>
        <translation>add the path on each line of FILE; - reads standard input. Relative lines are taken from FILE&apos;s folder (from the working folder for standard input). The --folders given before applies</translation>
    </message>
    <message>
        <source>이후의 인자는 모두 경로입니다</source>
        <translation>every later argument is a path</translation>
    </message>
    <message>
        <source>이름 바꾸기 (모든 행의 새 이름에):</source>
        <translation>Name operations (on every row&apos;s new name):</translation>
    </message>
    <message>
        <source>FROM을 TO로 바꿉니다</source>
        <translation>replace FROM with TO</translation>
    </message>
    <message>
        <source>이름 앞에 TEXT를 붙입니다</source>
        <translation>put TEXT in front of the name</translation>
    </message>
    <message>
        <source>확장자 앞, 이름 뒤에 TEXT를 붙입니다</source>
        <translation>put TEXT after the name, before its extension</translation>
    </message>
    <message>
        <source>ROW 행(첫 행은 1)의 새 이름을 NAME으로 정합니다</source>
        <translation>set the new name of row ROW (the first row is 1) to NAME</translation>
    </message>
    <message>
        <source>확장자만 남기고 이름을 지웁니다</source>
        <translation>delete the name, keep the extension</translation>
    </message>
    <message>
        <source>이름의 FROM번째부터 TO번째 글자까지 지웁니다(첫 글자는 1번째). end면 FROM은 0으로 두고, 뒤에서 TO 글자를 지웁니다</source>
        <translation>delete characters FROM to TO of the name (the first is 1). With end, give FROM as 0 and the last TO characters go</translation>
    </message>
    <message>
        <source>이름에서 글자 START부터 글자 END까지, 처음 묶인 곳을 지웁니다</source>
        <translation>delete the first part of the name enclosed by the characters START and END</translation>
    </message>
    <message>
        <source>이름에서 숫자만 남깁니다</source>
        <translation>keep only the digits of the name</translation>
    </message>
    <message>
        <source>이름의 마지막(last) 또는 첫(first) 숫자 앞에 0을 채워 WIDTH 자리로 맞춥니다</source>
        <translation>pad the last or first number in the name with zeros to WIDTH digits</translation>
    </message>
    <message>
        <source>파일 이름의 확장자를 지웁니다</source>
        <translation>delete the extension of file names</translation>
    </message>
    <message>
        <source>이름 전체 뒤에 확장자 EXT를 붙입니다(점은 자동)</source>
        <translation>add the extension EXT after the whole name (the dot is added)</translation>
    </message>
    <message>
        <source>확장자를 EXT로 바꿉니다</source>
        <translation>change the extension to EXT</translation>
    </message>
    <message>
        <source>같은 일을 확장자를 포함한 이름 전체에서 합니다</source>
        <translation>the same on the whole name, extension included</translation>
    </message>
    <message>
        <source>모두 소문자, 모두 대문자, 단어의 첫 글자만 대문자, 또는 확장자만 소문자로 바꿉니다</source>
        <translation>change to all lower case, all upper case, a capital first letter for each word, or a lower-case extension only</translation>
    </message>
    <message>
        <source>UTF-8이 아닌 이름을 ENCODING(cp949, euc-kr, shift_jis, gb18030, big5, windows-1252 등)으로 읽습니다</source>
        <translation>read names that are not UTF-8 as ENCODING (cp949, euc-kr, shift_jis, gb18030, big5, windows-1252...)</translation>
    </message>
    <message>
        <source>수정 시각(mtime) 또는 사진을 찍은 때(photo: EXIF, 없으면 수정 시각)를 FORMAT(예: yyyyMMdd_)대로 이름 앞(front)이나 뒤(back)에 붙입니다</source>
        <translation>put the modification time (mtime) or the time the photo was taken (photo: EXIF, else the modification time), written as FORMAT (e.g. yyyyMMdd_), in front of (front) or after (back) the name</translation>
    </message>
    <message>
        <source>대상 폴더의 이름과 _를 이름 앞에 붙입니다</source>
        <translation>put the target folder&apos;s name and _ in front of the name</translation>
    </message>
    <message>
        <source>_와 대상 폴더의 이름을 확장자 앞에 붙입니다</source>
        <translation>put _ and the target folder&apos;s name before the extension</translation>
    </message>
    <message>
        <source>모든 항목을 이미 있는 폴더 FOLDER로 옮깁니다</source>
        <translation>move every row to the existing folder FOLDER</translation>
    </message>
    <message>
        <source>새 이름을 모두 현재 이름으로 되돌립니다</source>
        <translation>set every new name back to the current name</translation>
    </message>
    <message>
        <source>새 이름을 한 줄에 하나씩 편집기($VISUAL, 없으면 $EDITOR, 없으면 vi)로 열고, 저장한 줄을 새 이름으로 씁니다. 줄 수가 바뀌었거나 편집기가 실패하면 아무것도 바꾸지 않습니다</source>
        <translation>open the new names, one per line, in an editor ($VISUAL, else $EDITOR, else vi) and take the saved lines as the new names; nothing changes when the number of lines changed or the editor failed</translation>
    </message>
    <message>
        <source>목록 파일:</source>
        <translation>List files:</translation>
    </message>
    <message>
        <source>FILE의 줄을 첫 행부터 차례로 새 이름으로 씁니다(빈 줄은 건너뜀; 수가 다르면 알림). FILE이 - 이면 표준 입력</source>
        <translation>take the lines of FILE as the new names from the first row on (empty lines are skipped; a note when the counts differ); - reads standard input</translation>
    </message>
    <message>
        <source>새 이름을 FILE에 저장합니다(UTF-16, CRLF)</source>
        <translation>save the new names to FILE (UTF-16, CRLF)</translation>
    </message>
    <message>
        <source>전체 경로를 FILE에 저장합니다(UTF-16, CRLF). 다시 읽으면 다른 행이 될 값(빈 값, 줄바꿈, 앞뒤 공백)이 있으면 거부합니다. 다 쓴 뒤에야 FILE을 바꿉니다</source>
        <translation>save the full paths to FILE (UTF-16, CRLF); refused when a value would read back as another row (empty, a line break, white space at an end). FILE is replaced only once all is written</translation>
    </message>
    <message>
        <source>목록을 NUL로 구분합니다: 출력하는 목록은 필드마다 탭이나 줄바꿈 대신 NUL로 끝나고 이스케이프하지 않습니다. 읽고 저장하는 목록은 NUL마다 값 하나를 있는 그대로(파일 이름의 바이트, 보통 UTF-8) 씁니다. 어디에 두어도 전체에 적용됩니다</source>
        <translation>NUL-separated lists: every field of the printed list ends with NUL instead of a TAB or line break, unescaped; lists read and saved hold one value per NUL, as it is (the bytes of file names, mostly UTF-8). Applies to the whole run wherever it stands</translation>
    </message>
    <message>
        <source>정렬:</source>
        <translation>Sorting:</translation>
    </message>
    <message>
        <source>실제 변경:</source>
        <translation>Renaming on disk:</translation>
    </message>
    <message>
        <source>묻지 않고 디스크의 파일 이름을 바꿉니다. 먼저 변경 기록(저널)을 남깁니다. 그 뒤 목록의 행은 변경 전 경로, 대상 경로, 결과(moved, unchanged, failed)입니다</source>
        <translation>rename the files on disk without asking, after writing a journal. The rows of the list then hold the path before, the target path and the result (moved, unchanged, failed)</translation>
    </message>
    <message>
        <source>변경 기록 없이 바꿉니다(그 변경은 되돌릴 수 없습니다). --undo 와도 함께 씁니다</source>
        <translation>rename without a journal (such a pass cannot be undone); also taken with --undo</translation>
    </message>
    <message>
        <source>되돌리기 (--no-journal 말고 다른 인자 없이):</source>
        <translation>Undo (with no other argument but --no-journal):</translation>
    </message>
    <message>
        <source>이 폴더나 그 아래에서 한 마지막 변경을, 또는 변경 기록 FILE의 변경을 되돌립니다</source>
        <translation>undo the last pass in this folder or below it, or the pass of the journal FILE</translation>
    </message>
    <message>
        <source>변경 기록을 나열합니다: 시각, 된 이동/계획한 이동, 폴더, 상태, 파일</source>
        <translation>list the journals: time, moves done/planned, folder, state, file</translation>
    </message>
    <message>
        <source>출력:</source>
        <translation>Output:</translation>
    </message>
    <message>
        <source>마지막에 출력하는 목록: 행마다 현재 경로만(paths, --apply 뒤에는 옮겨진 곳), 대상 경로만(targets), 또는 행 전체(rows, 기본값). 다른 프로그램에 넘길 때는 -0과 함께 쓰세요</source>
        <translation>the list printed at the end: per row the current path only (paths; after --apply where it went), the target path only (targets), or the whole row (rows, the default). Use it with -0 for other programs</translation>
    </message>
    <message>
        <source>목록에 색을 씁니다: 대상 경로에서 바뀌는 부분은 강조하고, 옮길 수 없는(--apply 뒤에는 실패한) 행은 빨간색으로. auto(기본값)는 표준 출력이 터미널이고 NO_COLOR가 비어 있을 때만. -0과는 쓰지 않습니다</source>
        <translation>colour the list: the changed part of each target path stands out, rows that cannot move (after --apply: that failed) are red. auto (the default) only when standard output is a terminal and NO_COLOR is empty; never with -0</translation>
    </message>
    <message>
        <source>이 도움말을 보여 줍니다</source>
        <translation>show this help</translation>
    </message>
    <message>
        <source>버전을 보여 줍니다</source>
        <translation>show the version</translation>
    </message>
    <message>
        <source>파일과 폴더의 이름을 한꺼번에 바꿉니다. 인자는 창에서 명령을 내리듯 적힌 순서대로 실행되고, 끝나면 목록을 한 행에 한 줄씩 표준 출력에 씁니다: 현재 경로, 탭, 바뀔 경로. 메시지는 모두 표준 오류로 갑니다. --apply 없이는 디스크에서 아무것도 바뀌지 않습니다.</source>
        <translation>Renames files and folders in batches. The arguments run in the order given, as commands in the window do; at the end the list is written to standard output, one line per row: the current path, a TAB, the target path. Every message goes to standard error. Nothing on disk changes without --apply.</translation>
    </message>
    <message>
        <source>출력하는 목록에서 경로의 \, 탭, 줄바꿈, CR은 \\, \t, \n, \r로, 다른 제어 문자와 UTF-8이 아닌 바이트는 \xFF처럼 씁니다. 표준 오류가 터미널이면 0.5초 넘게 걸리는 일(모으기, 바꾸기, 되돌리기)의 진행을 한 줄에 보여 줍니다.</source>
        <translation>In the printed list a backslash, TAB, line break and CR in a path are written as \\, \t, \n and \r, other control characters and bytes that are not UTF-8 as \xFF. When standard error is a terminal, work that takes longer than half a second (gathering, renaming, undoing) shows its progress on one line.</translation>
    </message>
    <message>
        <source>종료 상태: 0 성공; 1 거부, 변경 실패, 또는 읽지 못한 경로가 있음(각각 표준 오류에 나오고 나머지 행은 출력됨); 2 사용법 오류.</source>
        <translation>Exit status: 0 success; 1 refused, a failed rename, or a path that could not be read (each is named on standard error, the other rows are still listed); 2 usage error.</translation>
    </message>
    <message>
        <source>사용법: brevolium-cli [옵션 | 경로]...</source>
        <translation>Usage: brevolium-cli [OPTION | PATH]...</translation>
    </message>
    <message>
        <source>자세한 내용은 &apos;brevolium-cli --help&apos;를 보세요.</source>
        <translation>Try &apos;brevolium-cli --help&apos; for more information.</translation>
    </message>
    <message>
        <source>편집기를 시작하지 못했습니다: %1</source>
        <extracomment>%1 is the system&apos;s reason</extracomment>
        <translation>could not start the editor: %1</translation>
    </message>
    <message>
        <source>편집기 %1 을(를) 기다리지 못했습니다: %2</source>
        <extracomment>%1 is the editor&apos;s command, %2 the system&apos;s reason</extracomment>
        <translation>could not wait for the editor %1: %2</translation>
    </message>
    <message>
        <source>편집기 %1 이(가) 신호 %2(으)로 끝났습니다.</source>
        <extracomment>%1 is the editor&apos;s command, %2 the signal&apos;s number</extracomment>
        <translation>the editor %1 ended on signal %2.</translation>
    </message>
    <message>
        <source>편집기 %1 이(가) 종료 상태 %2(으)로 끝났습니다.</source>
        <extracomment>%1 is the editor&apos;s command, %2 its exit status</extracomment>
        <translation>the editor %1 ended with exit status %2.</translation>
    </message>
    <message>
        <source>%1행의 이름은 줄바꿈이나 파일 이름에 쓸 수 없는 문자를 담았거나 공백으로 시작하거나 끝나서 한 줄로 편집할 수 없습니다: %2</source>
        <extracomment>%1 is the row counted from 1, %2 the name</extracomment>
        <translation>the name of row %1 holds a line break or a character no file name can hold, or begins or ends with white space, so it cannot be edited as one line: %2</translation>
    </message>
    <message>
        <source>편집할 임시 폴더를 만들지 못했습니다 (%1): %2</source>
        <extracomment>%1 is the folder, %2 the system&apos;s reason</extracomment>
        <translation>could not make the temporary folder to edit in (%1): %2</translation>
    </message>
    <message>
        <source>%1 %2 는 0부터 %3까지의 정수여야 합니다 (%1 takes a whole number from 0 to %3 as %2): %4</source>
        <extracomment>%1 is the option, %2 the name of its value (WIDTH, ROW...), %3 the largest number taken, %4 what was given.</extracomment>
        <translation>%1 takes a whole number from 0 to %3 as %2: %4</translation>
    </message>
    <message>
        <source>--undo 와 --journals 는 --no-journal 말고 다른 인자와 함께 쓸 수 없습니다 (--undo and --journals take no other arguments but --no-journal).</source>
        <translation>--undo and --journals take no other arguments but --no-journal.</translation>
    </message>
    <message>
        <source>작업 폴더를 읽지 못해 상대 경로를 쓸 수 없습니다 (the working folder cannot be read, so a relative path names nothing): </source>
        <translation>the working folder cannot be read, so a relative path names nothing: </translation>
    </message>
    <message>
        <source>빈 경로입니다 (empty path).</source>
        <translation>empty path.</translation>
    </message>
    <message>
        <source>값이 모자랍니다 (missing value): </source>
        <translation>missing value: </translation>
    </message>
    <message>
        <source>표준 입력(-)은 한 번만 읽을 수 있습니다 (standard input can be read once): </source>
        <translation>standard input (-) can be read once: </translation>
    </message>
    <message>
        <source>--folders 뒤에는 itself 또는 files (--folders takes itself or files): </source>
        <translation>--folders takes itself or files: </translation>
    </message>
    <message>
        <source>--sort 뒤에는 %1 중 하나 (--sort takes one of %1): %2</source>
        <extracomment>%1 lists the sort keys, %2 is what was given.</extracomment>
        <translation>--sort takes one of %1: %2</translation>
    </message>
    <message>
        <source>알 수 없는 인코딩입니다 (unknown encoding): </source>
        <translation>unknown encoding: </translation>
    </message>
    <message>
        <source>%1 의 마지막 값은 %2 중 하나 (%1 ends with one of %2): %3</source>
        <extracomment>%1 is the option, %2 the words it takes last, %3 what was given.</extracomment>
        <translation>%1 ends with one of %2: %3</translation>
    </message>
    <message>
        <source>%1 의 끝에서 두 번째 값은 %2 중 하나 (%1 takes one of %2 before its last value): %3</source>
        <extracomment>%1 is the option, %2 the words it takes before its last value, %3 what was given.</extracomment>
        <translation>%1 takes one of %2 before its last value: %3</translation>
    </message>
    <message>
        <source>알림: 이름 %1개를 행 %2개에 읽었습니다; 남는 이름은 쓰지 않았습니다 (note: %1 names read for %2 rows; the names beyond the last row were left over)
</source>
        <extracomment>%1 names were read for %2 rows, more names than rows.</extracomment>
        <translation>note: %1 names read for %2 rows; the names beyond the last row were left over
</translation>
    </message>
    <message>
        <source>알림: 이름 %1개를 행 %2개에 읽었습니다; 이름이 없는 행은 그대로입니다 (note: %1 names read for %2 rows; the rows without a name keep theirs)
</source>
        <extracomment>%1 names were read for %2 rows, fewer names than rows.</extracomment>
        <translation>note: %1 names read for %2 rows; the rows without a name keep theirs
</translation>
    </message>
    <message>
        <source>목록에 없는 행 번호입니다 (row number outside the list): %1 (행 수 / rows: %2)</source>
        <extracomment>%1 is the row number given, %2 the number of rows.</extracomment>
        <translation>row number outside the list: %1 (rows: %2)</translation>
    </message>
    <message>
        <source>폴더가 아닙니다 (not a folder): </source>
        <translation>not a folder: </translation>
    </message>
    <message>
        <source>변경 기록 (journal): </source>
        <translation>journal: </translation>
    </message>
    <message>
        <source>시작 안 됨 (not started)</source>
        <translation>not started</translation>
    </message>
    <message>
        <source>끝남 (finished)</source>
        <translation>finished</translation>
    </message>
    <message>
        <source>끝나지 않음 (unfinished)</source>
        <translation>unfinished</translation>
    </message>
    <message>
        <source>, 되돌리기 (an undo)</source>
        <translation>, an undo</translation>
    </message>
    <message>
        <source>, 되돌림 (undone)</source>
        <translation>, undone</translation>
    </message>
    <message>
        <source>, 이어서 끝냄 (continued)</source>
        <translation>, continued</translation>
    </message>
    <message>
        <source>목록을 출력하지 못했습니다 (could not write the list)
</source>
        <translation>could not write the list
</translation>
    </message>
    <message>
        <source>%1 STEP 은 1부터 %2까지의 정수여야 합니다: %3</source>
        <extracomment>%1 is the option, %2 the largest number it takes, %3 the value typed</extracomment>
        <translation>%1 takes a whole number from 1 to %2 as STEP: %3</translation>
    </message>
    <message>
        <source>%1 뒤에는 &apos;/&apos;가 아닌 ASCII 문자 하나 또는 빈 값: %2</source>
        <extracomment>%1 is the option, %2 the value typed</extracomment>
        <translation>%1 takes one ASCII character other than &apos;/&apos;, or an empty value: %2</translation>
    </message>
    <message>
        <source>이제부터 펼치는 폴더에서 .으로 시작하는 이름과 그런 폴더 속 모든 것을 뺍니다. 하나하나 이름으로 준 경로는 그대로 추가됩니다</source>
        <translation>from here on, leave names beginning with . and everything in such folders out of the folders expanded; paths given one by one are still added</translation>
    </message>
    <message>
        <source>처음 나오는 FROM 하나만 TO로 바꿉니다</source>
        <translation>replace only the first FROM with TO</translation>
    </message>
    <message>
        <source>마지막 FROM 하나만(이름 끝에서부터 찾아) TO로 바꿉니다</source>
        <translation>replace only the last FROM (searched from the end of the name) with TO</translation>
    </message>
    <message>
        <source>START부터 세는 WIDTH 자리 이상의 번호를 이름 뒤(back)나 앞(front)에 붙입니다. 행마다 STEP(생략하면 1)씩 커집니다. folder-를 붙이면 대상 폴더가 윗 행과 다를 때마다 START부터 다시 셉니다</source>
        <translation>add numbers counting from START with at least WIDTH digits after (back) or before (front) the name, growing by STEP (1 when left out) per row. With folder-, counting starts again at START whenever the target folder differs from the row above</translation>
    </message>
    <message>
        <source>확장자를 뺀 이름에서 정규식 PATTERN에 맞는 곳을 모두 REPLACEMENT로 바꿉니다. \0은 맞은 부분, \1부터 \9는 그 묶음, ${N}과 \g&lt;N&gt;은 N번째 묶음, ${name}과 \g&lt;name&gt;은 이름 붙인 묶음입니다. \U, \L은 \E까지 대문자, 소문자로, \u, \l은 다음 한 글자만 바꿉니다</source>
        <translation>replace every match of the regular expression PATTERN in the name without its extension by REPLACEMENT; \0 is the match, \1 to \9 its groups, ${N} and \g&lt;N&gt; group N, ${name} and \g&lt;name&gt; a named group. \U and \L turn what follows upper or lower case up to \E, \u and \l the next letter only</translation>
    </message>
    <message>
        <source>이름을 유니코드 정규화 형식으로 바꿉니다. nfc는 리눅스에서 입력한 이름, nfd는 macOS가 쓰는 이름의 형식입니다</source>
        <translation>change the names to a Unicode normal form; nfc is the form of names typed on Linux, nfd the form macOS uses</translation>
    </message>
    <message>
        <source>이름을 로마자/ASCII로 바꿉니다: 다른 문자는 로마자로, 발음 기호는 빼고, 그래도 남는 문자는 _로 바꿉니다</source>
        <translation>change the names to Latin/ASCII: other scripts are romanized, accents dropped, and any character still left becomes _</translation>
    </message>
    <message>
        <source>같은 일을 하되 남는 문자를 CHAR로 바꿉니다(빈 값이면 지웁니다). CHAR는 &apos;/&apos;가 아닌 ASCII 문자 하나입니다</source>
        <translation>the same, with CHAR for a character left over (an empty value deletes it); CHAR is one ASCII character other than &apos;/&apos;</translation>
    </message>
    <message>
        <source>충돌 자동 해결: 대상이 이미 있거나(디스크에 남는 것) 앞 행이 차지한 행은 확장자 앞에 &quot; (2)&quot;, &quot; (3)&quot;…을 붙여, 비어 있고 다른 행의 대상도 아닌 첫 이름을 받습니다</source>
        <translation>fix conflicts: a row whose target exists (and stays on disk) or is taken by an earlier row gets &quot; (2)&quot;, &quot; (3)&quot;... before its extension, the first name that is free and no other row&apos;s target</translation>
    </message>
    <message>
        <source>행을 KEY로 정렬합니다: name, path, size, modified, created, natural(이름 자연순: file2가 file10 앞). -desc를 붙이면 내림차순 (예: size-desc)</source>
        <translation>sort the rows by KEY: name, path, size, modified, created, natural (names in natural order: file2 before file10); add -desc for descending (e.g. size-desc)</translation>
    </message>
    <message>
        <source>옵션은 뒤따르는 인자를 무엇이든 값으로 받습니다(&apos;-&apos;로 시작해도). 값을 받는 옵션은 첫 값을 --prefix=TEXT처럼 = 뒤에 붙여 써도 됩니다. &apos;-&apos;로 시작하는 경로는 -- 뒤에 두거나 앞에 ./를 붙이세요. 숫자(ROW, FROM, TO, WIDTH, START, STEP)는 0-9 숫자만, 2147483647 이하입니다.</source>
        <translation>An option takes the arguments after it as its values, whatever they are (even when they begin with &apos;-&apos;). An option&apos;s first value may follow an = instead, as in --prefix=TEXT. Put a path that begins with &apos;-&apos; after -- or write ./ before it. Numbers (ROW, FROM, TO, WIDTH, START, STEP) are digits 0-9 only, at most 2147483647.</translation>
    </message>
    <message>
        <source>만들 폴더: </source>
        <translation>folder to make: </translation>
    </message>
    <message>
        <source>만든 폴더: </source>
        <translation>folder made: </translation>
    </message>
    <message>
        <source>대상 폴더가 없으면 첫 이동 전에 만듭니다(미리 보기는 만들 폴더를 알려 줍니다). 되돌리기는 그 폴더가 다시 비면 지웁니다. 어디에 두어도 전체에 적용됩니다</source>
        <translation>Make missing target folders before the first move (a preview names the folders to make). An undo removes them once they are empty again. Holds wherever it stands</translation>
    </message>
</context>
<context>
    <name>Core</name>
    <message>
        <source>경로를 직접 추가려면 YES, 경로내 파일을 추가하려면 NO 선택.</source>
        <translation>Choose Yes to add the folder itself, No to add the files in it.</translation>
    </message>
    <message>
        <source>추가하지 못했습니다 (not added): </source>
        <translation>Not added: </translation>
    </message>
    <message>
        <source>읽지 못해 추가하지 않은 경로가 %1개 있습니다.
</source>
        <extracomment>%1 is the number of paths not added; one line per path follows.</extracomment>
        <translation>Paths not added because they could not be read: %1
</translation>
    </message>
    <message>
        <source>파일을 저장하지 못했습니다: </source>
        <translation>Could not save the file: </translation>
    </message>
    <message>
        <source>파일을 읽지 못했습니다: </source>
        <translation>Could not read the file: </translation>
    </message>
    <message>
        <source>일반 파일이 아니어서 읽지 않았습니다 (not a regular file): </source>
        <translation>Not read, as it is not a regular file: </translation>
    </message>
    <message>
        <source>목록 파일의 %1번째 줄에 NUL 바이트가 있어 읽지 않았습니다. NUL로 구분된 목록은 brevolium-cli -0 (--null)으로 읽습니다.
(line %1 holds a NUL byte, so this is no list of lines; read a NUL-separated list with -0 or --null)
%2</source>
        <extracomment>%1 is the line number, %2 the list file.</extracomment>
        <translation>Line %1 of the list file holds a NUL byte, so it was not read as a list of lines. Read a NUL-separated list with brevolium-cli -0 (--null).
%2</translation>
    </message>
    <message>
        <source>목록 파일이 1 GiB보다 커서 읽지 않았습니다 (list larger than 1 GiB): </source>
        <translation>Not read, as the list file is larger than 1 GiB: </translation>
    </message>
    <message>
        <source>%1행의 경로는 줄바꿈을 담거나 공백으로 시작하거나 끝나서, 다시 읽으면 다른 파일을 가리킵니다. 저장하지 않았습니다.
(row %1: a path with a line break or white space at an end reads back as another path; nothing was saved)
%2</source>
        <extracomment>%1 is the row number, %2 the path shown on one line.</extracomment>
        <translation>The path of row %1 holds a line break or begins or ends with white space, so it would read back as another file. Nothing was saved.
%2</translation>
    </message>
    <message>
        <source>%1행의 이름은 비어 있거나, 줄바꿈을 담거나, 공백으로 시작하거나 끝나서, 다시 읽으면 다른 행의 이름이 됩니다. 저장하지 않았습니다.
(row %1: a name that is empty, holds a line break or begins or ends with white space reads back onto another row; nothing was saved)
[%2]</source>
        <extracomment>%1 is the row number, %2 the name shown on one line.</extracomment>
        <translation>The name of row %1 is empty, holds a line break or begins or ends with white space, so it would read back onto another row. Nothing was saved.
[%2]</translation>
    </message>
    <message>
        <source>%1행은 파일 이름으로 쓸 수 없는 문자를 담아 저장하지 않았습니다.
(row %1 holds a character no file name can hold; nothing was saved)
%2</source>
        <extracomment>%1 is the row number, %2 the value shown on one line.</extracomment>
        <translation>Row %1 holds a character no file name can hold. Nothing was saved.
%2</translation>
    </message>
    <message>
        <source>현재이름</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>바꿀이름</source>
        <translation>New name</translation>
    </message>
    <message>
        <source>파일위치</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>전체경로</source>
        <translation>Full path</translation>
    </message>
    <message>
        <source>파일크기</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>변경시각</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>생성시각</source>
        <translation>Created</translation>
    </message>
    <message>
        <source>: 폴더를 만들 수 없습니다 (cannot create the folder)</source>
        <translation>: cannot create the folder</translation>
    </message>
    <message>
        <source>변경 기록을 끝까지 쓰지 못했습니다 (the journal is incomplete): </source>
        <translation>The journal could not be written to the end: </translation>
    </message>
    <message>
        <source>
되돌리기는 완료된 이동 %1개의 기록 없이 디스크에서 찾아야 합니다 (an undo finds them on disk)</source>
        <translation>
An undo has to find %1 finished moves on disk, without their records.</translation>
    </message>
    <message>
        <source>
다른 파일 시스템으로 옮긴 %1개는 새 위치의 파일을 알 수 없어 되돌릴 수 없습니다 (moves to another file system an undo cannot tell)</source>
        <extracomment>%1 is the number of those moves that went to another file system.</extracomment>
        <translation>
%1 moves to another file system cannot be undone, as the file at the new place cannot be told.</translation>
    </message>
    <message>
        <source>변경 기록을 쓸 수 없어 아무 파일도 바꾸지 않았습니다.
</source>
        <translation>The journal cannot be written, so no file was renamed.
</translation>
    </message>
    <message>
        <source>변경 기록 파일이 아닙니다 (not a regular file)</source>
        <translation>not a journal: not a regular file</translation>
    </message>
    <message>
        <source>다른 사용자의 파일입니다 (owned by another user)</source>
        <translation>owned by another user</translation>
    </message>
    <message>
        <source>다른 사용자도 쓸 수 있는 파일입니다 (writable by others)</source>
        <translation>writable by other users</translation>
    </message>
    <message>
        <source>너무 큰 파일입니다 (too large)</source>
        <translation>too large</translation>
    </message>
    <message>
        <source>변경 기록이 손상되었습니다 (damaged journal)</source>
        <translation>damaged journal</translation>
    </message>
    <message>
        <source>변경 기록이 중간에 끊겼습니다 (journal cut short)</source>
        <translation>journal cut short</translation>
    </message>
    <message>
        <source>알 수 없는 변경 기록 버전입니다 (unknown journal version)</source>
        <translation>unknown journal version</translation>
    </message>
    <message>
        <source>변경 기록 파일이 아닙니다 (not a journal)</source>
        <translation>not a journal</translation>
    </message>
    <message>
        <source>변경 기록이 손상되었습니다 (damaged journal: the plan does not match its checksum)</source>
        <translation>damaged journal: the plan does not match its checksum</translation>
    </message>
    <message>
        <source>상위 폴더(..)를 가리키는 이름이 있습니다.
</source>
        <translation>A name points to the parent folder (..).
</translation>
    </message>
    <message>
        <source>파일 이름으로 쓸 수 없는 문자가 있습니다.
%1번째 항목: </source>
        <extracomment>%1 is the number of the first row whose name holds the character; the name follows.</extracomment>
        <translation>A name holds a character no file name can hold.
Row %1: </translation>
    </message>
    <message>
        <source>이름이 지정되지 않은 경우가 있습니다.</source>
        <translation>A row has no name.</translation>
    </message>
    <message>
        <source>중복되는 이름이 있습니다.
</source>
        <translation>Two rows have the same name.
</translation>
    </message>
    <message>
        <source> 변경 실패.
  </source>
        <translation> failed.
  </translation>
    </message>
    <message>
        <source>중지되어 옮기지 않았습니다.</source>
        <translation>Not moved: the pass was stopped.</translation>
    </message>
    <message>
        <source>실제 파일 이름을 변경하시겠습니까?</source>
        <translation>Rename the files now?</translation>
    </message>
    <message>
        <source> (임시 이름에 남았습니다: </source>
        <translation> (left under a temporary name: </translation>
    </message>
    <message>
        <source>파일 이름을 변경하였습니다.</source>
        <translation>The files were renamed.</translation>
    </message>
    <message>
        <source>이름이 비어 있습니다.</source>
        <translation>The name is empty.</translation>
    </message>
    <message>
        <source>이름에 상위 폴더(..)가 있습니다.</source>
        <translation>The name holds a parent folder (..).</translation>
    </message>
    <message>
        <source>다른 행과 대상 경로가 같습니다.</source>
        <translation>Another row has the same target path.</translation>
    </message>
    <message>
        <source>이름이 너무 깁니다 (255바이트 초과).</source>
        <translation>The name is too long (more than 255 bytes).</translation>
    </message>
    <message>
        <source>이름에 빈 부분이나 &apos;.&apos; 부분이 있습니다.</source>
        <translation>The name has an empty or &apos;.&apos; part.</translation>
    </message>
    <message>
        <source>폴더를 자기 안으로 옮길 수 없습니다.</source>
        <translation>A folder cannot move into itself.</translation>
    </message>
    <message>
        <source>같은 파일이 앞 행에 있습니다.</source>
        <translation>The same file is on an earlier row.</translation>
    </message>
    <message>
        <source>원본 파일이 없습니다.</source>
        <translation>The file is gone.</translation>
    </message>
    <message>
        <source>원본이 추가할 때의 파일이 아닙니다.</source>
        <translation>The file is not the one that was added.</translation>
    </message>
    <message>
        <source>대상 폴더가 없습니다.</source>
        <translation>The target folder does not exist.</translation>
    </message>
    <message>
        <source>대상 경로에 이미 파일이 있습니다.</source>
        <translation>A file already exists at the target path.</translation>
    </message>
    <message>
        <source>대상 경로의 파일이 옮겨지지 않습니다.</source>
        <translation>The file at the target path does not move away.</translation>
    </message>
    <message>
        <source>옮길 순서를 정할 수 없습니다.</source>
        <translation>No order of moves can do this.</translation>
    </message>
    <message>
        <source>경로가 시스템이 받는 길이보다 깁니다 (ENAMETOOLONG).</source>
        <translation>The path is longer than the system takes (ENAMETOOLONG).</translation>
    </message>
    <message>
        <source>정규식 검사 한도를 넘었습니다.</source>
        <translation>The regular expression reached its matching limit.</translation>
    </message>
    <message>
        <source>새 경로에 없거나 같은 파일이 아닙니다</source>
        <translation>not at the new path, or not the same file</translation>
    </message>
    <message>
        <source>원래 경로에 다른 파일이 있습니다</source>
        <translation>another file is at the original path</translation>
    </message>
    <message>
        <source>다른 파일 시스템으로 옮긴 기록이 없어 확인할 수 없습니다</source>
        <translation>cannot be checked: the move to another file system was not recorded</translation>
    </message>
    <message>
        <source>다른 파일 시스템에 남은 사본이 원본과 달라 남겨 두었습니다</source>
        <translation>the copy left on the other file system differs from the original and was kept</translation>
    </message>
    <message>
        <source>이름 %1개를 되돌렸습니다.</source>
        <extracomment>%1 is the number of names put back.</extracomment>
        <translation>Names put back: %1.</translation>
    </message>
    <message>
        <source>되돌릴 변경이 없습니다.</source>
        <translation>Nothing to undo.</translation>
    </message>
    <message>
        <source>
되돌리지 않은 항목:
</source>
        <translation>
Not put back:
</translation>
    </message>
    <message>
        <source>: 이어진 되돌리기가 너무 깁니다 (too many continued undos)</source>
        <translation>: too many continued undos</translation>
    </message>
    <message>
        <source>아직 진행 중인 변경입니다: </source>
        <translation>A pass is still running: </translation>
    </message>
    <message>
        <source>마지막 변경을 되돌리시겠습니까?</source>
        <translation>Undo the last change?</translation>
    </message>
    <message>
        <source>되돌릴 변경 기록이 없습니다.</source>
        <translation>There is no journal to undo.</translation>
    </message>
    <message>
        <source>이 폴더에서 되돌릴 변경이 없습니다 (no pass moved anything in </source>
        <translation>Nothing to undo here (no pass moved anything in </translation>
    </message>
    <message>
        <source>
마지막 변경 (the latest pass): %1, %2, 이름 %3/%4개
되돌리려면 (to undo it): brevolium-cli --undo </source>
        <extracomment>%1 is the time of the latest pass, %2 its folder, %3 of %4 names moved; the journal path follows the command.</extracomment>
        <translation>
The latest pass: %1, %2, names %3/%4
To undo it: brevolium-cli --undo </translation>
    </message>
    <message>
        <source>끝나지 않은 변경이 있습니다.</source>
        <translation>A pass did not finish.</translation>
    </message>
    <message>
        <source>끝나지 않은 되돌리기가 있습니다.</source>
        <translation>An undo did not finish.</translation>
    </message>
    <message>
        <source>되돌리시겠습니까?</source>
        <translation>Undo it?</translation>
    </message>
    <message>
        <source>마저 되돌리시겠습니까?</source>
        <translation>Finish the undo?</translation>
    </message>
    <message>
        <source>
시각: %1
기록된 이름: %2/%3개
폴더: %4

</source>
        <extracomment>%1 is the time of the pass, %2 of %3 names recorded, %4 the folder.</extracomment>
        <translation>
Time: %1
Names recorded: %2/%3
Folder: %4

</translation>
    </message>
    <message>
        <source>되돌리기를 멈추었습니다. 이름 %1개를 되돌렸고 %2개는 되돌리지 않았습니다.
다시 되돌리면 남은 이름을 마저 되돌립니다.</source>
        <extracomment>%1: names put back before the stop, %2: names not yet put back</extracomment>
        <translation>The undo was stopped. Names put back: %1; not put back: %2.
Undo again to put back the rest.</translation>
    </message>
    <message>
        <source>되돌리지 않은 항목:</source>
        <translation>Not put back:</translation>
    </message>
    <message>
        <source>... 외 %1개</source>
        <extracomment>%1: how many more names were not put back</extracomment>
        <translation>... and %1 more</translation>
    </message>
    <message>
        <source>되돌리지 못한 항목:</source>
        <translation>Could not be put back:</translation>
    </message>
    <message>
        <source>다른 파일 시스템으로 옮기다 중단된 원본 %1개가 숨긴 이름으로 남아 있습니다. 그 변경을 되돌리면 제자리로 돌아갑니다:</source>
        <extracomment>%1: how many hidden files were found</extracomment>
        <translation>Originals left under hidden names by a move to another file system that was cut short: %1. Undoing that pass puts them back:</translation>
    </message>
    <message>
        <source>중단된 되돌리기는 이미 모든 이름을 되돌렸습니다. 그 기록을 마무리했습니다.</source>
        <translation>The interrupted undo had already put every name back. Its records are now complete.</translation>
    </message>
    <message>
        <source>폴더를 만들지 못했습니다: </source>
        <translation>could not make the folder: </translation>
    </message>
    <message>
        <source>새 폴더 %1개를 만들었습니다.</source>
        <extracomment>%1 is the number of folders the pass made.</extracomment>
        <translation>New folders made: %1.</translation>
    </message>
    <message>
        <source>대상 경로에 다른 행을 위해 새 폴더를 만듭니다.</source>
        <translation>A new folder for other rows goes at the target path.</translation>
    </message>
    <message>
        <source>변경 때 만든 폴더 %1개를 지웠습니다.</source>
        <extracomment>%1 is the number of folders the undone pass had made and the undo removed.</extracomment>
        <translation>Folders the pass had made, removed: %1.</translation>
    </message>
    <message>
        <source>변경 때 만든 폴더에 다른 항목이 있어 폴더를 남겨 두었습니다</source>
        <translation>kept: a folder the pass made now holds something else</translation>
    </message>
    <message>
        <source>다른 파일이 그 자리에 있습니다</source>
        <translation>another file is in its place</translation>
    </message>
    <message>
        <source>크기와 시각을 읽지 못했습니다 (not read): </source>
        <translation>Size and times not read: </translation>
    </message>
    <message>
        <source>크기와 시각을 읽지 못한 항목이 %1개 있습니다. 그 칸은 비워 둡니다.
</source>
        <extracomment>%1 is the number of rows whose size and times could not be read; one line per row follows.</extracomment>
        <translation>Rows whose size and times could not be read: %1. Their cells stay empty.
</translation>
    </message>
</context>
<context>
    <name>Operations</name>
    <message>
        <source>음수값이나 잘못된 값이 입력되었습니다.</source>
        <translation>A negative or invalid value was entered.</translation>
    </message>
    <message>
        <source>시작점이 끝점보다 뒤에 있습니다.</source>
        <translation>The start comes after the end.</translation>
    </message>
    <message>
        <source>맨 뒤에서부터 삭제할때는 &apos;~까지&apos;만 필요합니다.</source>
        <translation>Deleting from the end needs only the &apos;to position&apos; field.</translation>
    </message>
    <message>
        <source>시작/끝 문자가 정확하게 지정되지 않았습니다.</source>
        <translation>Give exactly one start and one end character.</translation>
    </message>
    <message>
        <source>알 수 없는 인코딩입니다: </source>
        <translation>Unknown encoding: </translation>
    </message>
    <message>
        <source>자리수 입력이 잘못되었습니다.</source>
        <translation>The number of digits is not valid.</translation>
    </message>
    <message>
        <source>으로</source>
        <translation>replace with</translation>
    </message>
    <message>
        <source>이름에 들어있는 문자열을 바꿉니다.</source>
        <translation>Replaces text in the names.</translation>
    </message>
    <message>
        <source>를</source>
        <translation>find</translation>
    </message>
    <message>
        <source>이름의 앞에 지정한 문자열을 붙여줍니다.</source>
        <translation>Adds text in front of the names.</translation>
    </message>
    <message>
        <source>붙일 문자열</source>
        <translation>text to add</translation>
    </message>
    <message>
        <source>이름의 뒤에 지정한 문자열을 붙여줍니다.</source>
        <translation>Adds text after the names.</translation>
    </message>
    <message>
        <source>지정위치를 삭제합니다.(첫글자는 1번째)</source>
        <translation>Deletes characters by position (the first character is 1).</translation>
    </message>
    <message>
        <source>번째부터</source>
        <translation>from position</translation>
    </message>
    <message>
        <source>번째까지</source>
        <translation>to position</translation>
    </message>
    <message>
        <source>앞에서부터 삭제</source>
        <translation>Delete from the front</translation>
    </message>
    <message>
        <source>제일 뒤부터 삭제</source>
        <translation>Delete from the end</translation>
    </message>
    <message>
        <source>지정된 문자로 묶인 부분을 삭제합니다.</source>
        <translation>Deletes the parts enclosed by the given characters.</translation>
    </message>
    <message>
        <source>:시작문자</source>
        <translation>opening character</translation>
    </message>
    <message>
        <source>:끝문자</source>
        <translation>closing character</translation>
    </message>
    <message>
        <source>숫자부분의 자리수를 맞춰 0을 붙입니다.</source>
        <translation>Pads the number in each name with zeros to a width.</translation>
    </message>
    <message>
        <source>자리수</source>
        <translation>digits</translation>
    </message>
    <message>
        <source>제일 뒷번호 맞춤</source>
        <translation>Pad the last number</translation>
    </message>
    <message>
        <source>제일 앞번호 맞춤</source>
        <translation>Pad the first number</translation>
    </message>
    <message>
        <source>시작값</source>
        <translation>start at</translation>
    </message>
    <message>
        <source>이름뒤에 번호붙임</source>
        <translation>Number after the name</translation>
    </message>
    <message>
        <source>이름앞에 번호붙임</source>
        <translation>Number before the name</translation>
    </message>
    <message>
        <source>폴더별로 뒤 번호붙임</source>
        <translation>Number after, per folder</translation>
    </message>
    <message>
        <source>폴더별로 앞 번호붙임</source>
        <translation>Number before, per folder</translation>
    </message>
    <message>
        <source>확장자를 뒤에 붙입니다.</source>
        <translation>Adds an extension to the names.</translation>
    </message>
    <message>
        <source>붙일 확장자</source>
        <translation>extension to add</translation>
    </message>
    <message>
        <source>확장자를 바꿔 줍니다.</source>
        <translation>Changes the extension.</translation>
    </message>
    <message>
        <source>바꿀 확장자</source>
        <translation>new extension</translation>
    </message>
    <message>
        <source>정규식에 맞는 부분을 모두 바꿉니다. (\0: 찾은 부분, \1~\9: 묶음)</source>
        <translation>Replaces every match of a regular expression (\0: the match, \1-\9: groups).</translation>
    </message>
    <message>
        <source>이름만</source>
        <translation>Name only</translation>
    </message>
    <message>
        <source>확장자 포함</source>
        <translation>With extension</translation>
    </message>
    <message>
        <source>이름의 대소문자를 바꿉니다.</source>
        <translation>Changes the letter case of the names.</translation>
    </message>
    <message>
        <source>모두 소문자</source>
        <translation>all lower case</translation>
    </message>
    <message>
        <source>모두 대문자</source>
        <translation>ALL UPPER CASE</translation>
    </message>
    <message>
        <source>단어 첫 글자만 대문자</source>
        <translation>First Letter Of Each Word</translation>
    </message>
    <message>
        <source>확장자만 소문자</source>
        <translation>lower-case extension only</translation>
    </message>
    <message>
        <source>UTF-8이 아닌 이름을 읽을 인코딩을 고릅니다.</source>
        <translation>Choose the encoding to read names that are not UTF-8.</translation>
    </message>
    <message>
        <source>파일의 시각을 이름에 붙입니다. (yyyy 연, MM 월, dd 일, hh 시, mm 분, ss 초)</source>
        <translation>Adds the file&apos;s time to the name (yyyy year, MM month, dd day, hh hour, mm minute, ss second).</translation>
    </message>
    <message>
        <source>형식으로</source>
        <translation>format</translation>
    </message>
    <message>
        <source>수정한 시각, 이름앞에</source>
        <translation>Modified time, before the name</translation>
    </message>
    <message>
        <source>수정한 시각, 이름뒤에</source>
        <translation>Modified time, after the name</translation>
    </message>
    <message>
        <source>사진 찍은 시각, 이름앞에</source>
        <translation>Time the photo was taken, before the name</translation>
    </message>
    <message>
        <source>사진 찍은 시각, 이름뒤에</source>
        <translation>Time the photo was taken, after the name</translation>
    </message>
    <message>
        <source>경로 선택</source>
        <translation>Choose a folder</translation>
    </message>
    <message>
        <source>정렬 기준 설정</source>
        <translation>Sort the list by</translation>
    </message>
    <message>
        <source>파일 이름에 따라 오름차순</source>
        <translation>Name, ascending</translation>
    </message>
    <message>
        <source>파일 이름에 따라 내림차순</source>
        <translation>Name, descending</translation>
    </message>
    <message>
        <source>전체경로에 따라 오름차순</source>
        <translation>Full path, ascending</translation>
    </message>
    <message>
        <source>전체경로에 따라 내림차순</source>
        <translation>Full path, descending</translation>
    </message>
    <message>
        <source>파일 크기에 따라 오름차순</source>
        <translation>Size, ascending</translation>
    </message>
    <message>
        <source>파일 크기에 따라 내림차순</source>
        <translation>Size, descending</translation>
    </message>
    <message>
        <source>수정한 시각에 따라 오름차순</source>
        <translation>Modified time, ascending</translation>
    </message>
    <message>
        <source>수정한 시각에 따라 내림차순</source>
        <translation>Modified time, descending</translation>
    </message>
    <message>
        <source>만든 시각에 따라 오름차순</source>
        <translation>Created time, ascending</translation>
    </message>
    <message>
        <source>만든 시각에 따라 내림차순</source>
        <translation>Created time, descending</translation>
    </message>
    <message>
        <source>정규식이 비어 있습니다.</source>
        <translation>The regular expression is empty.</translation>
    </message>
    <message>
        <source>정규식이 잘못되었습니다: %1
%2
위치 %3</source>
        <extracomment>%1 is the engine&apos;s reason (English), %2 the pattern, %3 the position where reading stopped.</extracomment>
        <translation>The regular expression is not valid: %1
%2
at position %3</translation>
    </message>
    <message>
        <source>정규식에 %1번째 묶음이 없습니다: \%1</source>
        <extracomment>%1 is the number of a group the replacement names (\1 to \9) that the pattern does not have.</extracomment>
        <translation>The regular expression has no group %1: \%1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; 칸이 비어 있습니다. 숫자를 넣어 주세요.</source>
        <extracomment>%1 is the label of the field left empty.</extracomment>
        <translation>The &apos;%1&apos; field is empty. Enter a number.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; 칸에는 숫자(0-9)만 넣을 수 있습니다: %2</source>
        <extracomment>%1 is the label of the field, %2 what was typed in it.</extracomment>
        <translation>The &apos;%1&apos; field takes only digits (0-9): %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; 칸의 숫자가 너무 큽니다 (%2 이하): %3</source>
        <extracomment>%1 is the label of the field, %2 the largest number taken, %3 what was typed.</extracomment>
        <translation>The number in the &apos;%1&apos; field is too large (at most %2): %3</translation>
    </message>
    <message>
        <source>%1 를</source>
        <extracomment>The direct rename&apos;s prompt above the name&apos;s edit; %1 is the name the row has now.</extracomment>
        <translation>Rename %1 to</translation>
    </message>
    <message>
        <source>으로</source>
        <comment>direct rename: after the new name</comment>
        <translation>new name</translation>
    </message>
    <message>
        <source>폴더를 읽지 못해 겹치는 이름을 피할 수 없습니다: %1</source>
        <extracomment>%1 is the folder whose names could not be read.</extracomment>
        <translation>The folder cannot be read, so conflicting names cannot be avoided: %1</translation>
    </message>
    <message>
        <source>증가값은 1 이상이어야 합니다.</source>
        <translation>The step must be 1 or more.</translation>
    </message>
    <message>
        <source>모두</source>
        <translation>All</translation>
    </message>
    <message>
        <source>처음 하나</source>
        <translation>First only</translation>
    </message>
    <message>
        <source>마지막 하나</source>
        <translation>Last only</translation>
    </message>
    <message>
        <source>증가값</source>
        <translation>step</translation>
    </message>
    <message>
        <source>이름을 유니코드 정규화 형식으로 바꿉니다.</source>
        <translation>Changes the names to a Unicode normal form.</translation>
    </message>
    <message>
        <source>NFC (조합형, 대부분의 프로그램)</source>
        <translation>NFC (composed, most programs)</translation>
    </message>
    <message>
        <source>NFD (분해형, macOS에서 온 이름)</source>
        <translation>NFD (decomposed, names from macOS)</translation>
    </message>
    <message>
        <source>NFKC (호환 조합형)</source>
        <translation>NFKC (compatibility, composed)</translation>
    </message>
    <message>
        <source>NFKD (호환 분해형)</source>
        <translation>NFKD (compatibility, decomposed)</translation>
    </message>
    <message>
        <source>이름을 로마자/ASCII로 바꿉니다. ASCII로 쓸 수 없는 문자는 이 문자로 바꾸고, 비워 두면 지웁니다.</source>
        <translation>Changes the names to Latin/ASCII. A character with no ASCII form becomes this character, or goes when it is left empty.</translation>
    </message>
    <message>
        <source>대신 넣을 문자</source>
        <translation>replacement</translation>
    </message>
    <message>
        <source>이름 (자연순) 오름차순</source>
        <translation>Name (natural order), ascending</translation>
    </message>
    <message>
        <source>이름 (자연순) 내림차순</source>
        <translation>Name (natural order), descending</translation>
    </message>
    <message>
        <source>정규식에 이름이 %1인 묶음이 없습니다: ${%1}</source>
        <extracomment>%1 is the group name the replacement refers to.</extracomment>
        <translation>The regular expression has no group named %1: ${%1}</translation>
    </message>
    <message>
        <source>정규화 형식이 잘못되었습니다.</source>
        <translation>Unknown normal form.</translation>
    </message>
    <message>
        <source>ICU의 로마자 변환(Any-Latin; Latin-ASCII)을 쓸 수 없습니다.</source>
        <translation>ICU&apos;s romanization (Any-Latin; Latin-ASCII) is not available.</translation>
    </message>
    <message>
        <source>대신 넣을 문자는 &apos;/&apos;가 아닌 ASCII 문자 하나이거나 비어 있어야 합니다.</source>
        <translation>The replacement must be one ASCII character other than &apos;/&apos;, or empty.</translation>
    </message>
    <message>
        <source>붙일 숫자의 자리수와 시작값, 증가값을 지정합니다.</source>
        <translation>Sets the digits, the start and the step of the numbers to add.</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>확인</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>취소</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>입력창</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>최근 값</source>
        <translation>Recent values</translation>
    </message>
    <message>
        <source>실제 파일 변경</source>
        <translation>Rename files</translation>
    </message>
    <message>
        <source>변경
적용</source>
        <comment>tool bar button: two short lines; every button takes the width of the longest line</comment>
        <translation>Rename
files</translation>
    </message>
    <message>
        <source>문자열 바꾸기</source>
        <translation>Replace text…</translation>
    </message>
    <message>
        <source>문자열
바꾸기</source>
        <comment>tool bar button: two short lines; every button takes the width of the longest line</comment>
        <translation>Replace
text</translation>
    </message>
    <message>
        <source>앞이름 붙이기</source>
        <translation>Add prefix…</translation>
    </message>
    <message>
        <source>앞이름
붙이기</source>
        <comment>tool bar button: two short lines; every button takes the width of the longest line</comment>
        <translation>Add
prefix</translation>
    </message>
    <message>
        <source>뒷이름 붙이기</source>
        <translation>Add suffix…</translation>
    </message>
    <message>
        <source>뒷이름
붙이기</source>
        <comment>tool bar button: two short lines; every button takes the width of the longest line</comment>
        <translation>Add
suffix</translation>
    </message>
    <message>
        <source>이름 지우기</source>
        <translation>Delete names</translation>
    </message>
    <message>
        <source>이름
지우기</source>
        <comment>tool bar button: two short lines; every button takes the width of the longest line</comment>
        <translation>Delete
names</translation>
    </message>
    <message>
        <source>위치 지우기</source>
        <translation>Delete by position…</translation>
    </message>
    <message>
        <source>위치
지우기</source>
        <comment>tool bar button: two short lines; every button takes the width of the longest line</comment>
        <translation>Delete
range</translation>
    </message>
    <message>
        <source>묶인곳 지우기</source>
        <translation>Delete enclosed text…</translation>
    </message>
    <message>
        <source>묶인곳
지우기</source>
        <comment>tool bar button: two short lines; every button takes the width of the longest line</comment>
        <translation>Delete
enclosed</translation>
    </message>
    <message>
        <source>숫자만 남기기</source>
        <translation>Keep digits only</translation>
    </message>
    <message>
        <source>숫자만
남기기</source>
        <comment>tool bar button: two short lines; every button takes the width of the longest line</comment>
        <translation>Digits
only</translation>
    </message>
    <message>
        <source>자리수 맞추기</source>
        <translation>Pad numbers…</translation>
    </message>
    <message>
        <source>자리수
맞추기</source>
        <comment>tool bar button: two short lines; every button takes the width of the longest line</comment>
        <translation>Pad
numbers</translation>
    </message>
    <message>
        <source>번호 붙이기</source>
        <translation>Add numbers…</translation>
    </message>
    <message>
        <source>번호
붙이기</source>
        <comment>tool bar button: two short lines; every button takes the width of the longest line</comment>
        <translation>Add
numbers</translation>
    </message>
    <message>
        <source>원래 이름으로</source>
        <translation>Reset names</translation>
    </message>
    <message>
        <source>변경
취소</source>
        <comment>tool bar button: two short lines; every button takes the width of the longest line</comment>
        <translation>Reset
names</translation>
    </message>
    <message>
        <source>경로목록 지우기</source>
        <translation>Clear list</translation>
    </message>
    <message>
        <source>목록
지우기</source>
        <comment>tool bar button: two short lines; every button takes the width of the longest line</comment>
        <translation>Clear
list</translation>
    </message>
    <message>
        <source>직접 바꾸기</source>
        <translation>Edit name…</translation>
    </message>
    <message>
        <source>직접
바꾸기</source>
        <comment>tool bar button: two short lines; every button takes the width of the longest line</comment>
        <translation>Edit
name</translation>
    </message>
    <message>
        <source>경로목록 정렬</source>
        <translation>Sort list…</translation>
    </message>
    <message>
        <source>목록
정렬</source>
        <comment>tool bar button: two short lines; every button takes the width of the longest line</comment>
        <translation>Sort
list</translation>
    </message>
    <message>
        <source>경로명 앞에</source>
        <translation>Folder name before</translation>
    </message>
    <message>
        <source>경로명
앞에</source>
        <comment>tool bar button: two short lines; every button takes the width of the longest line</comment>
        <translation>Folder
before</translation>
    </message>
    <message>
        <source>경로명 뒤에</source>
        <translation>Folder name after</translation>
    </message>
    <message>
        <source>경로명
뒤에</source>
        <comment>tool bar button: two short lines; every button takes the width of the longest line</comment>
        <translation>Folder
after</translation>
    </message>
    <message>
        <source>경로 통일하기</source>
        <translation>Move all to one folder…</translation>
    </message>
    <message>
        <source>경로
통일</source>
        <comment>tool bar button: two short lines; every button takes the width of the longest line</comment>
        <translation>One
folder</translation>
    </message>
    <message>
        <source>확장자 삭제</source>
        <translation>Delete extension</translation>
    </message>
    <message>
        <source>확장자
삭제</source>
        <comment>tool bar button: two short lines; every button takes the width of the longest line</comment>
        <translation>Delete
ext.</translation>
    </message>
    <message>
        <source>확장자 추가</source>
        <translation>Add extension…</translation>
    </message>
    <message>
        <source>확장자
추가</source>
        <comment>tool bar button: two short lines; every button takes the width of the longest line</comment>
        <translation>Add
ext.</translation>
    </message>
    <message>
        <source>확장자 변경</source>
        <translation>Change extension…</translation>
    </message>
    <message>
        <source>확장자
변경</source>
        <comment>tool bar button: two short lines; every button takes the width of the longest line</comment>
        <translation>Change
ext.</translation>
    </message>
    <message>
        <source>경로목록에 파일 추가하기</source>
        <translation>Add files…</translation>
    </message>
    <message>
        <source>클립보드로 바꿀이름 복사</source>
        <translation>Copy new names</translation>
    </message>
    <message>
        <source>문서파일로 바꿀이름 저장</source>
        <translation>Save new names…</translation>
    </message>
    <message>
        <source>클립보드로 경로목록 복사</source>
        <translation>Copy paths</translation>
    </message>
    <message>
        <source>문서파일로 경로목록 저장</source>
        <translation>Save paths…</translation>
    </message>
    <message>
        <source>바꿀이름 불러오기</source>
        <translation>Load new names…</translation>
    </message>
    <message>
        <source>경로목록 불러오기</source>
        <translation>Load paths…</translation>
    </message>
    <message>
        <source>위로 올림</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>아래로 내림</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>전체 경로 표시</source>
        <translation>Show full path</translation>
    </message>
    <message>
        <source>파일 크기 표시</source>
        <translation>Show size</translation>
    </message>
    <message>
        <source>변경 시각 표시</source>
        <translation>Show modified time</translation>
    </message>
    <message>
        <source>생성 시각 표시</source>
        <translation>Show created time</translation>
    </message>
    <message>
        <source>버전(H)</source>
        <translation>About</translation>
    </message>
    <message>
        <source>정규식 바꾸기</source>
        <translation>Replace by regular expression…</translation>
    </message>
    <message>
        <source>정규식
바꾸기</source>
        <comment>tool bar button: two short lines; every button takes the width of the longest line</comment>
        <translation>Regex
replace</translation>
    </message>
    <message>
        <source>대소문자 바꾸기</source>
        <translation>Change case…</translation>
    </message>
    <message>
        <source>대소
문자</source>
        <comment>tool bar button: two short lines; every button takes the width of the longest line</comment>
        <translation>Letter
case</translation>
    </message>
    <message>
        <source>이름 인코딩 변환</source>
        <translation>Convert name encoding…</translation>
    </message>
    <message>
        <source>날짜 붙이기</source>
        <translation>Add date…</translation>
    </message>
    <message>
        <source>날짜
붙이기</source>
        <comment>tool bar button: two short lines; every button takes the width of the longest line</comment>
        <translation>Add
date</translation>
    </message>
    <message>
        <source>마지막 변경 되돌리기</source>
        <translation>Undo last change</translation>
    </message>
    <message>
        <source>폴더 추가…</source>
        <translation>Add folder…</translation>
    </message>
    <message>
        <source>종료(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>파일(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>편집(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>보기(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>기능(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>Brevolium 08.02.10 버전</source>
        <translation>Brevolium version 08.02.10</translation>
    </message>
    <message>
        <source>이름 붙일 파일 불러오기</source>
        <translation>Add files to rename</translation>
    </message>
    <message>
        <source>처리중...</source>
        <translation>Working...</translation>
    </message>
    <message>
        <source>경로목록에 추가할 폴더 선택</source>
        <translation>Choose a folder to add to the list</translation>
    </message>
    <message>
        <source>경로명 저장</source>
        <translation>Save paths</translation>
    </message>
    <message>
        <source>파일명 저장</source>
        <translation>Save new names</translation>
    </message>
    <message>
        <source>바꿀 파일 이름 불러오기</source>
        <translation>Load new names</translation>
    </message>
    <message>
        <source>파일에서 경로목록 읽어 추가하기</source>
        <translation>Add paths from a list file</translation>
    </message>
    <message>
        <source>화면을 찾을 수 없습니다 (no display: DISPLAY and WAYLAND_DISPLAY are unset); use brevolium-cli instead.</source>
        <translation>no display (DISPLAY and WAYLAND_DISPLAY are unset); use brevolium-cli instead.</translation>
    </message>
    <message>
        <source>%1번째 행과 대상 경로가 같습니다.</source>
        <extracomment>Tooltip of a row: %1 is the number of the other row with the same target path.</extracomment>
        <translation>Row %1 has the same target path.</translation>
    </message>
    <message>
        <source>알 수 없는 옵션입니다 (unknown option): </source>
        <translation>unknown option: </translation>
    </message>
    <message>
        <source>빈 경로입니다 (empty path).</source>
        <translation>empty path.</translation>
    </message>
    <message>
        <source>작업 폴더를 읽지 못해 상대 경로를 쓸 수 없습니다 (the working folder cannot be read): </source>
        <translation>the working folder cannot be read, so a relative path cannot be used: </translation>
    </message>
    <message>
        <source>사용법: brevolium [옵션]... [--] [경로]...

파일 이름 일괄 변경 창을 엽니다. 주어진 경로는 창에 끌어다 놓은 것처럼 목록에 추가됩니다.

  -h, --help      이 도움말
  -V, --version   버전
  --              이후의 인자는 모두 경로
</source>
        <extracomment>The window&apos;s --help. Keep the option names as they are and the descriptions in one column.</extracomment>
        <translation>Usage: brevolium [OPTION]... [--] [PATH]...

Opens the batch renaming window. The PATHs are added to the list as if dropped on it.

  -h, --help      show this help
  -V, --version   show the program&apos;s version
  --              take every later argument as a path
</translation>
    </message>
    <message>
        <source>파일이나 폴더를 여기에 끌어다 놓으세요 (파일: Ctrl+O, 폴더: Ctrl+Shift+O)</source>
        <translation>Drop files or folders here (files: Ctrl+O, folder: Ctrl+Shift+O)</translation>
    </message>
    <message>
        <source>%1 개</source>
        <extracomment>Status line: %1 is the number of rows in the list.</extracomment>
        <translation>Items: %1</translation>
    </message>
    <message>
        <source>, 문제 %1 개</source>
        <extracomment>Status line, after the number of rows: %1 is the number of rows with a problem.</extracomment>
        <translation>, problems: %1</translation>
    </message>
    <message>
        <source>처리중... </source>
        <extracomment>Status line while files are gathered; the number found follows.</extracomment>
        <translation>Working... </translation>
    </message>
    <message>
        <source>변경 중... %1 / %2</source>
        <extracomment>Status line during the renaming pass: %1 rows done of %2.</extracomment>
        <translation>Renaming... %1 / %2</translation>
    </message>
    <message>
        <source>

옮길 항목: %1 개
문제가 있는 항목: %2 개</source>
        <extracomment>Below the question before the pass: %1 rows will move, %2 rows have a problem.</extracomment>
        <translation>

Items to move: %1
Items with a problem: %2</translation>
    </message>
    <message>
        <source>사진 찍은 시각 읽는 중... %1 / %2</source>
        <extracomment>Status line: %1 photos read of %2.</extracomment>
        <translation>Reading photo times... %1 / %2</translation>
    </message>
    <message>
        <source>되돌리는 중... %1 / %2</source>
        <extracomment>%1: names put back so far, %2: names the undo puts back in all</extracomment>
        <translation>Undoing... %1 / %2</translation>
    </message>
    <message>
        <source>충돌 자동 해결</source>
        <translation>Fix conflicts</translation>
    </message>
    <message>
        <source>숨김 파일 포함</source>
        <translation>Include hidden files</translation>
    </message>
    <message>
        <source>유니코드 정규화</source>
        <translation>Unicode normal form…</translation>
    </message>
    <message>
        <source>로마자/ASCII로</source>
        <translation>Latin/ASCII names…</translation>
    </message>
    <message>
        <source>없는 폴더 %1개를 만들고 옮길까요?</source>
        <extracomment>%1 is the number of missing target folders the pass would make.</extracomment>
        <translation>Make %1 missing folders and move the files into them?</translation>
    </message>
    <message>
        <source>크기와 시각 읽는 중... %1 / %2</source>
        <extracomment>Status line: the sizes and times of %1 rows read of %2.</extracomment>
        <translation>Reading sizes and times... %1 / %2</translation>
    </message>
</context>
</TS>
