#pragma once

#include <QPageSize>
#include <QStringList>

#include <optional>

namespace orlith {

class ISettingsStore;

/// The command lines of `orlith` that open no window: --help, and --print-pdf [--paper SIZE]
/// [--landscape] OUT.pdf FILE. `arguments` start with the program's name. Returns the exit
/// status when they ask for one of these (usage errors are status 2), nothing when the program
/// should go on to its window.
std::optional<int> RunWindowlessCommand(ISettingsStore& store, const QStringList& arguments);

/// The paper --print-pdf lays out on without --paper: the default printer's, else the one of the
/// locale's paper category (LC_PAPER), else A4.
QPageSize DefaultPaper();

/// The standard paper called `name`, by its short key ("Letter", "A4", "ISOB5") or its name
/// ("B5"), in any case; nothing for a name no standard paper has.
std::optional<QPageSize> PaperNamed(const QString& name);

} // namespace orlith
