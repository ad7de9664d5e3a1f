// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/NameEditor.h"

#include "cli/CliOutput.h"
#include "gather/TextLists.h"
#include "platform/PathCodec.h"

#include <QCoreApplication>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr char kFileName[] = "names.txt";

QString SystemReason(int errnum) {
    return QString::fromLocal8Bit(std::strerror(errnum));
}

QByteArray TemporaryBase() {
    // $TMPDIR as the user set it, when it names a folder by an absolute path; else /tmp.
    const char* base = std::getenv("TMPDIR");
    if (base && base[0] == '/')
        return QByteArray(base);
    return QByteArrayLiteral("/tmp");
}

bool WriteAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    size_t left = static_cast<size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// Removes the folder and what the editor may have left in it (a swap or backup file). The
// folder is the program's own, so every entry in it is one the editor made.
void RemoveFolder(const QByteArray& folder) {
    if (DIR* dir = opendir(folder.constData())) {
        const int fd = dirfd(dir);
        while (const dirent* entry = readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                continue;
            unlinkat(fd, entry->d_name, 0);
        }
        closedir(dir);
    }
    rmdir(folder.constData());
}

// Runs the editor on the file and waits for it. Empty when it ended with status 0.
QString RunEditor(const QByteArray& command, const QByteArray& file) {
    // Whatever this program wrote so far must reach the terminal before the editor takes it.
    std::fflush(stdout);
    std::fflush(stderr);
    const QByteArray script = command + " \"$@\"";
    const pid_t child = fork();
    if (child < 0)
        //: %1 is the system's reason
        return QCoreApplication::translate("Cli", "편집기를 시작하지 못했습니다: %1")
            .arg(SystemReason(errno));
    if (child == 0) {
        // The editor talks to the person at the terminal even when this program reads a list
        // from a pipe or writes its own into one: its screen must not land in the list.
        if (isatty(STDIN_FILENO) != 1 || isatty(STDOUT_FILENO) != 1) {
            const int terminal = open("/dev/tty", O_RDWR | O_CLOEXEC);
            if (terminal >= 0) {
                if (isatty(STDIN_FILENO) != 1)
                    dup2(terminal, STDIN_FILENO);
                if (isatty(STDOUT_FILENO) != 1)
                    dup2(terminal, STDOUT_FILENO);
            }
        }
        execl("/bin/sh", "sh", "-c", script.constData(), command.constData(), file.constData(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // Ctrl-C reaches the editor, which decides what it means; this program waits for it, as a
    // shell does for the command it runs.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction oldInterrupt {};
    struct sigaction oldQuit {};
    sigaction(SIGINT, &ignore, &oldInterrupt);
    sigaction(SIGQUIT, &ignore, &oldQuit);
    int status = 0;
    pid_t waited = 0;
    do {
        waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    const int waitError = errno;
    sigaction(SIGINT, &oldInterrupt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    const QString editor = QString::fromLocal8Bit(command);
    if (waited < 0)
        //: %1 is the editor's command, %2 the system's reason
        return QCoreApplication::translate("Cli", "편집기 %1 을(를) 기다리지 못했습니다: %2")
            .arg(editor, SystemReason(waitError));
    if (WIFSIGNALED(status))
        //: %1 is the editor's command, %2 the signal's number
        return QCoreApplication::translate("Cli", "편집기 %1 이(가) 신호 %2(으)로 끝났습니다.")
            .arg(editor, QString::number(WTERMSIG(status)));
    if (WEXITSTATUS(status) != 0)
        //: %1 is the editor's command, %2 its exit status
        return QCoreApplication::translate("Cli", "편집기 %1 이(가) 종료 상태 %2(으)로 끝났습니다.")
            .arg(editor, QString::number(WEXITSTATUS(status)));
    return QString();
}

// The command as the environment holds it: the shell runs these very bytes.
QByteArray EditorBytes() {
    for (const char* name : {"VISUAL", "EDITOR"}) {
        const char* value = std::getenv(name);
        if (value && value[0] != '\0')
            return QByteArray(value);
    }
    return QByteArrayLiteral("vi");
}

} // namespace

QString EditorCommand() {
    return QString::fromLocal8Bit(EditorBytes());
}

QString EditNamesInEditor(const QStringList& names, QStringList& edited) {
    edited.clear();
    QByteArray bytes;
    for (qsizetype row = 0; row < names.size(); ++row) {
        const QString& name = names[row];
        bool ok = false;
        const QByteArray nameBytes = EncodeFileName(name, &ok);
        // Reading strips white space at both ends and splits at line feeds: such a name would
        // come back as another.
        if (!ok || name.contains(u'\n') ||
            (!name.isEmpty() && (IsWideSpace(name.front()) || IsWideSpace(name.back()))))
            //: %1 is the row counted from 1, %2 the name
            return QCoreApplication::translate(
                       "Cli", "%1행의 이름은 줄바꿈이나 파일 이름에 쓸 수 없는 문자를 담았거나 "
                              "공백으로 시작하거나 끝나서 한 줄로 편집할 수 없습니다: %2")
                .arg(QString::number(row + 1), EscapeField(name));
        bytes += nameBytes + '\n';
    }

    // mkdtemp makes the folder 0700: no one else can read the names or swap the file.
    QByteArray folder = TemporaryBase() + "/brevolium-edit-XXXXXX";
    if (!mkdtemp(folder.data()))
        //: %1 is the folder, %2 the system's reason
        return QCoreApplication::translate("Cli", "편집할 임시 폴더를 만들지 못했습니다 (%1): %2")
            .arg(DecodeFileName(TemporaryBase()), SystemReason(errno));
    const QByteArray file = folder + '/' + kFileName;
    const int fd =
        open(file.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool written = fd >= 0 && WriteAll(fd, bytes);
    int writeError = errno;
    if (fd >= 0 && close(fd) != 0 && written) {
        written = false;
        writeError = errno;
    }
    if (!written) {
        RemoveFolder(folder);
        return WriteFailedMessage(DecodeFileName(file)) + QStringLiteral(": ") +
               SystemReason(writeError);
    }
    QString error = RunEditor(EditorBytes(), file);
    QString text;
    if (error.isEmpty() && !ReadTextFile(DecodeFileName(file), text))
        error = ReadFailedMessage(DecodeFileName(file));
    RemoveFolder(folder);
    if (!error.isEmpty())
        return error;
    // One line a name; an empty line is an empty name, so every line the editor kept counts.
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (const QString& line : lines)
        edited << TrimWideSpace(line);
    return QString();
}
