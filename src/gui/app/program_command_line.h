// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace orlith {

/// What `orlith`'s command line asks for, read with Qt's parser after QApplication has taken its
/// own options (-platform, -style, ...) out.
struct ProgramCommandLine {
    enum class Action {
        OpenWindow, ///< start as usual, with `file` (may be empty) as the command-line file
        PrintPdf,   ///< write `file` to `pdfPath` without a window, on `paper` (empty: the default)
        Exit,       ///< the text is printed; end with `exitStatus`
    };

    Action action = Action::OpenWindow;
    QString file;
    QString pdfPath;
    QString paper;           ///< --paper SIZE
    bool bLandscape = false; ///< --landscape
    int exitStatus = 0;
    QString output;      ///< for Exit: what goes to standard output
    QString errorOutput; ///< for Exit: what goes to standard error

    /// `arguments` starts with the program's name. Only options need the parser: a plain
    /// `orlith FILE` opens FILE as before, and "--" lets a file name start with a dash.
    static ProgramCommandLine Parse(const QStringList& arguments);

    /// True when `arguments` asks for --help or --version: the program then needs no display, so
    /// the caller parses them under a QCoreApplication instead of a QApplication.
    static bool AsksForHelpOrVersion(const QStringList& arguments);

    /// The arguments COrlithApp's start-up rules read, program first.
    QStringList StartupArguments(const QString& program) const;
};

} // namespace orlith
