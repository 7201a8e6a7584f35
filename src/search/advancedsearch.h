#pragma once

#include "store/collectionsession.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>
#include <functional>

// Looks for one expression in the reference and the values of items, the
// remarks excepted. Only the letters A to Z are folded when case is
// ignored; the texts are compared as the Windows-1252 bytes they are stored as.
class AdvancedSearch
{
public:
    // exact: the whole value must equal the expression.
    AdvancedSearch(const QString& expression, bool matchCase, bool exact);

    bool matches(QByteArrayView value) const;
    bool matches(const ItemRecord& item) const;

    struct Row
    {
        QString folder;
        ItemRecord item;
    };
    // Searches the folders given by tree index, in that order, reading each
    // folder file once; folderStarted is told each folder's name first. An
    // error stops the search when a folder file cannot be read.
    CollectionSession::Outcome
    run(const CollectionSession& session, const QList<int>& folders, QList<Row>& rows,
        const std::function<void(const QString& folder)>& folderStarted = {}) const;

private:
    bool matchesFolded(QByteArrayView value, QByteArrayView folded) const;
    // Whether text holds the expression, case folded unless it counts; read
    // with the skips of Boyer-Moore-Horspool, without folding text first.
    bool holdsExpression(QByteArrayView text) const;

    QByteArray m_expression;
    QByteArray m_folded;
    bool m_matchCase = false;
    bool m_exact = false;
    // The expression holds a character no stored text can hold.
    bool m_impossible = false;
    // How far the search may move on past a byte (folded unless case counts).
    std::array<quint8, 256> m_skip{};
};
