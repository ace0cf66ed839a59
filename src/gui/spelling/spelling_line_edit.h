// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <QList>
#include <QPointer>

#include <utility>

namespace orlith {

class SpellingService;

/// A one-line edit field that underlines its misspelt words while spelling is on, the way the
/// text pane does (the spell-check underline style, red), drawn over the field: the text
/// itself is never changed. The word being typed at the cursor is left alone until the cursor
/// leaves it.
class SpellingLineEdit : public QLineEdit {
    Q_OBJECT
public:
    /// `service` null: no spelling (the field is a plain line edit).
    explicit SpellingLineEdit(SpellingService* service, QWidget* parent = nullptr);

    /// The misspelt words of the last check, as [start, end) positions in the text.
    const QList<std::pair<int, int>>& Misspelt() const { return m_misspelt; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    enum class TypedWord { Check, Skip };
    void Check(TypedWord typed);

    QPointer<SpellingService> m_pService;
    QList<std::pair<int, int>> m_misspelt;
    int m_nTypingAt = -1;
};

} // namespace orlith
