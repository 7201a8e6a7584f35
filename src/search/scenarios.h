#pragma once

#include "store/collectionsession.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// The seven ready-made questions over the items of chosen folders, answered
// as one rich-text sentence with the figures in bold; a carriage return in
// it starts a new line.
class Scenarios
{
public:
    enum Kind
    {
        ValueCount = 0,
        MostValuable,
        Duplicates,
        AboveValue,
        YearRange,
        OldestNewest,
        GreatestQuantity,
    };
    static constexpr int kCount = 7;
    static const QString kNoValueY;

    // The entries of the scenario list, by Kind.
    static QStringList titles();

    struct Parameters
    {
        // ValueCount: the value position (Type 0) and its field name, and Y as typed.
        int field = 0;
        QString fieldName;
        QString y;
        // AboveValue: the amount, and the text of its box.
        double amount = 0;
        QString amountText;
        // YearRange: the years as their boxes show them.
        int from = 2000;
        int to = 2007;
        // The currency symbol of the options, after every amount.
        QString currency;
    };

    // The amount box's text: two decimals, a plain blank between thousands,
    // a blank and the symbol, as 1 500,00 €.
    static QString amountText(double amount, const QString& currency, const QLocale& locale = QLocale());

    // Computes scenario kind over the folders given by tree index. An
    // information when Y is missing; an error, the text left as it was, when
    // a folder file, a Quantité or a Cote cannot be read or an item lacks
    // the value asked for.
    static CollectionSession::Outcome run(int kind, const CollectionSession& session,
                                          const QList<int>& folders, const Parameters& parameters,
                                          QString* text, const QLocale& locale = QLocale());
};
