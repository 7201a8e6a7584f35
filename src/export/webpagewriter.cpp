/*
 * Builds the web export as lines of windows-1252 bytes. folderPage writes a table with one row per
 * item, itemCard a two-column table of one item, and both share the head, banner and footer
 * helpers. Typed text is encoded first, then escaped. Photo paths come from the Photo value split
 * at '|', and Page's callbacks replace the file checks when set. write joins the lines with CR LF
 * and puts them to the device in large chunks.
 */
#include "export/webpagewriter.h"

#include "export/exportfile.h"
#include "store/codec.h"
#include "store/listcolumns.h"
#include "store/photovalue.h"
#include "store/shownlist.h"

#include <QFileInfo>
#include <QIODevice>
#include <QImageReader>

#include <algorithm>

namespace WebPageWriter {

namespace {

using Lines = QList<QByteArray>;

// Encodes with Cp1252, matching the windows-1252 charset named in the head's meta tag.
QByteArray text(const QString& s)
{
    return Cp1252::encode(s);
}

// What the collector typed or imported is shown as text, never run as
// markup; quotes only matter inside an attribute's value.
void appendEscaped(QByteArray& out, QByteArrayView value, bool inAttribute = false)
{
    const auto special = [inAttribute](char c) {
        return c == '&' || c == '<' || c == '>' || (inAttribute && c == '"');
    };
    // A value with no special character is appended in one piece, skipping the per-character loop.
    if (std::none_of(value.begin(), value.end(), special)) {
        out.append(value);
        return;
    }
    for (char c : value) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            // Outside an attribute a quote is kept. It reaches this loop only when another
            // character needs escaping: a"<b gives a"&lt;b.
            out += inAttribute ? QByteArrayView("&quot;") : QByteArrayView("\"");
            break;
        default:
            out += c;
        }
    }
}

QByteArray escaped(QByteArrayView value)
{
    QByteArray out;
    appendEscaped(out, value);
    return out;
}

QByteArray escapedText(const QString& s)
{
    return escaped(text(s));
}

QByteArray attribute(QByteArrayView value)
{
    QByteArray out;
    appendEscaped(out, value, true);
    return out;
}

// Fixed padding for the card, e.g. spaces(3) gives three "&nbsp;".
QByteArray spaces(int n)
{
    return QByteArray("&nbsp;").repeated(n);
}

// title must already be escaped; it is inserted as is. card only picks the GENERATOR meta line.
void appendHead(Lines& lines, const QByteArray& title, bool card)
{
    lines << "<html>"
          << "<head>"
          << "<style>"
          << "table {FONT-SIZE: 11px; FONT-FAMILY: Verdana, Helvetica, sans-serif}"
          << ".body{FONT-SIZE: 12px; FONT-FAMILY: verdana; SCROLLBAR-FACE-COLOR: #1e2a63; "
             "SCROLLBAR-HIGHLIGHT-COLOR: #667788; SCROLLBAR-SHADOW-COLOR:"
          << "#223344; SCROLLBAR-ARROW-COLOR: #ffcc33; SCROLLBAR-BASE-COLOR: #1e2a63; "
             "scrollbar-3d-light-color: #000000; scrollbar-dark-shadow-color: #001122;}"
          << "body{SCROLLBAR-FACE-COLOR: #1e2a63; SCROLLBAR-HIGHLIGHT-COLOR: #667788; "
             "SCROLLBAR-SHADOW-COLOR: #223344; SCROLLBAR-ARROW-COLOR: #ffcc33; SCROLLBAR-BASE-COLOR: "
             "#1e2a63; scrollbar-3d-light-color: #000000; scrollbar-dark-shadow-color: #001122}"
          << ".title{FONT-SIZE: 25px; FONT-FAMILY: Verdana}"
          << "</style>"
          << "<meta http-equiv=\"Content-Language\" content=\"fr\">"
          << "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
          << (card ? QByteArray("<meta name=\"GENERATOR\" content=\"Pelmora 6\">")
                   : QByteArray("<meta name=\"GENERATOR\" content=\"Pelmora 2007\">"))
          << "<title>" + title + "</title>"
          << "</head>"
          << "<body bgcolor=\"#EFEFEF\" text=\"#000000\" link=\"#996633\" vlink=\"#666600\" "
             "alink=\"#CC9900\">";
}

// title is inserted unescaped, so callers pass escaped text.
void appendBanner(Lines& lines, const QByteArray& title)
{
    lines << "<table border=\"1\" width=\"83%\">"
          << "<table width=\"100%\" border=\"0\" cellpadding=\"5\" cellspacing=\"0\" height=\"58\">"
          << "<tr><td align=center bgcolor=\"#264b99\" height=\"48\"><h1 class=\"title\"><font "
             "color=\"#FFFFFF\"><b>" +
                 title + "</b></font></h1></td></tr></table>";
}

// The footer from its second line on; its first line opens both pages' ends.
void appendFooterRest(Lines& lines)
{
    // Called last by both pages; its final line closes the div, body and html.
    lines
        << "<p align=\"center\" class=\"body\">&nbsp;</p>"
        << text(QStringLiteral(
               "<p align=\"left\" class=\"body\"><b><font color=\"#000000\">Cette page a été réalisée avec"))
        // The name without a link while Pelmora has no web address of its own.
        << text(QStringLiteral("les fonctions d'exportation du logiciel </font><font"))
        << "color=\"#264B99\" size=\"2\"> Pelmora 6</font></b></p>"
        << "<p align=\"left\" class=\"body\"><b>" +
               text(QStringLiteral("Pelmora est un logiciel de catalogage de collections. Les données de "
                                   "cette page appartiennent à leur auteur.")) +
               "</b></p>"
        << "<p align=\"center\">&nbsp;&nbsp; <b>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</b></p>"
        << "</div></body></html>";
}

// The up to two photo paths of an item's Photo value, as stored bytes, each with whether its file
// exists.
struct Photos
{
    QByteArray first;
    QByteArray second;
    bool firstExists = false;
    bool secondExists = false;
    bool any() const { return firstExists || secondExists; }
};

Photos photosOf(const ItemRecord& item, const Page& page)
{
    // Values start at list column 1, column 0 being the item's caption, so the Photo column is
    // value kPhoto - 1.
    const QByteArray value = item.value(ListColumns::kPhoto - 1).toByteArray();
    Photos photos;
    // Split at the first '|': "a.jpg|b.jpg" gives first "a.jpg" and second "b.jpg"; without a bar
    // the whole value is the first path.
    const qsizetype bar = value.indexOf('|');
    photos.first = bar < 0 ? value : value.left(bar);
    photos.second = bar < 0 ? QByteArray() : value.mid(bar + 1);
    auto exists = [&page](const QByteArray& path) {
        if (path.isEmpty())
            return false;
        const QString decoded = Cp1252::decode(path);
        // The path is decoded only for the check; the src attribute keeps the stored bytes.
        return page.photoExists ? page.photoExists(decoded) : QFileInfo(decoded).isFile();
    };
    photos.firstExists = exists(photos.first);
    photos.secondExists = bar >= 0 && exists(photos.second);
    return photos;
}

// A photo of the folder page, at most kMaxPhotoSide pixels each way so that
// the table stays readable; one whose size cannot be read keeps its own.
void appendThumbnail(QByteArray& row, const QByteArray& path, const Page& page)
{
    const QString decoded = Cp1252::decode(path);
    // An unknown size is an invalid QSize, which isEmpty reports as empty, so the img then gets no
    // width or height.
    const QSize size = page.photoSize ? page.photoSize(decoded) : QImageReader(decoded).size();
    row += "<img src=\"" + attribute(path) + '"';
    if (!size.isEmpty()) {
        // 800×600 scales to 200×150 with the aspect kept; 150×90 stays as is, so small photos are
        // never enlarged.
        const QSize shown = size.width() <= kMaxPhotoSide && size.height() <= kMaxPhotoSide
                                ? size
                                : size.scaled(kMaxPhotoSide, kMaxPhotoSide, Qt::KeepAspectRatio);
        // The minimum of 1 keeps a thin photo from losing a side: 1000×2 scales to 200×0 and is
        // written as 200×1.
        row += " width=\"" + QByteArray::number(std::max(1, shown.width())) + "\" height=\"" +
               QByteArray::number(std::max(1, shown.height())) + '"';
    }
    row += '>';
}

// List column indices in ascending order.
QList<int> columnsInOrder(const ShownList& list)
{
    // Sorted so that both pages show columns by index, whatever order columns() returns them in.
    QList<int> columns;
    for (const ShownList::Column& c : list.columns())
        columns << c.index;
    std::sort(columns.begin(), columns.end());
    return columns;
}

} // namespace

QList<QByteArray> folderPage(const ShownList& list, const QString& folderName, const Page& page)
{
    const QByteArray title = escapedText(folderName);
    Lines lines;
    // About thirty fixed lines plus one line per item row.
    lines.reserve(30 + list.rowCount());
    appendHead(lines, title, false);
    lines << "<p align=\"center\">"
          << "<div align=\"right\">";
    appendBanner(lines, title);
    lines << "<p align=\"left\">&nbsp;</p>"
          << "<div align=\"Center\">"
          << "<font face=\"Verdana, Arial, Verdana\">"
          << "<table border=\"1\" width=\"83%\">"
          << "<tr>";
    QList<int> columns;
    for (int c : columnsInOrder(list))
        if (c != ListColumns::kRemarks && (c != ListColumns::kPhoto || page.photos))
            columns << c;
    auto cellStart = [&list](int column) {
        return "<td width=\"" + QByteArray::number(list.width(column)) + "\">";
    };
    // Built once and shared by every heading and cell.
    static const QByteArray font = "<font face=\"Verdana, Verdana, Verdana\">";
    for (int c : columns)
        lines << cellStart(c) + font + "<b>" + escapedText(list.caption(c)) + "</b></font></td>";
    lines << "</tr>";
    // Each item's row goes out as one piece of several lines: a large folder
    // then costs a few allocations an item, not several a cell.
    QList<QByteArray> starts;
    // Cell openings are built once per column. The Photo column's opening has no font and is used
    // only for an item without photos, whose cell stays empty.
    for (int c : columns)
        starts << cellStart(c) + (c == ListColumns::kPhoto ? QByteArray() : font);
    // Reused for every item, so the per-item work adds no new list.
    QList<QByteArrayView> values;
    for (const ItemRecord& item : list.rows()) {
        // values.value(c - 1) gives an empty view when the item has fewer values than the column
        // needs.
        item.valueViews(values);
        QByteArray row;
        row.reserve(256);
        row += "<tr>";
        for (qsizetype k = 0; k < columns.size(); ++k) {
            const int c = columns[k];
            // Each cell starts on its own CR LF line inside the row's single list entry.
            row += "\r\n";
            if (c == 0) {
                row.append(starts[k]);
                appendEscaped(row, item.caption());
                row.append("</font></td>");
            } else if (c == ListColumns::kPhoto) {
                const Photos photos = photosOf(item, page);
                if (!photos.any()) {
                    row.append(starts[k]).append("</td>");
                    continue;
                }
                // A cell holding photos opens without a width, unlike the other cells.
                row += "<td>\r\n";
                if (photos.firstExists)
                    appendThumbnail(row, photos.first, page);
                if (photos.secondExists)
                    appendThumbnail(row, photos.second, page);
                row += "\r\n</td>";
            } else {
                row.append(starts[k]);
                // Values are already bytes, so they are escaped without going through text().
                appendEscaped(row, values.value(c - 1));
                row.append("</font></td>");
            }
        }
        row += "\r\n</tr>";
        lines << row;
    }
    lines << "</table>"
          << "<font face=\"Arial, Verdana, Verdana\">"
          << "<p>&nbsp;</p>"
          << "<div align=\"right\">";
    // The name and mailto link are written only when the name has a non-blank character; an email
    // alone adds nothing.
    if (!page.name.trimmed().isEmpty()) {
        const QByteArray email = text(page.email);
        lines << "<p align=\"center\" class=\"body\">&nbsp;</p>"
              << "<p align=\"left\" class=\"body\"><b><font color=\"#000000\">" + escapedText(page.name) +
                     "</font></b></p>"
              << "<p align=\"left\" class=\"body\"><a href=\"mailto:" + attribute(email) + "\">" +
                     escaped(email) + "</a></p>";
    }
    appendFooterRest(lines);
    return lines;
}

QList<QByteArray> itemCard(const ShownList& list, int row, const Page& page)
{
    // row must be a valid index into list; it is not checked here.
    const ItemRecord& item = list.row(row);
    // The title is values 0 and 1, i.e. list columns 1 and 2, joined by a blank.
    const QByteArray title = escaped(item.value(0)) + ' ' + escaped(item.value(1));
    Lines lines;
    appendHead(lines, title, true);
    lines << "<div align=\"right\">";
    appendBanner(lines, title);
    lines << "<p align=\"center\">&nbsp;</p>"
          << text(QStringLiteral("<p align=\"left\" class=\"body\"><b>Informations générales "
                                 ":&nbsp;</b>&nbsp;&nbsp;<b>&nbsp;&nbsp;&nbsp;&nbsp;<font"))
          << "color=\"#264B99\" size=\"2\" face=\"Verdana\">" + spaces(12) + "</font></b></p>"
          << "<div align=\"center\">"
          << "<center>"
          << "<table border=\"1\" width=\"83%\">";
    for (int c : columnsInOrder(list)) {
        // Photo and Remarks get no row; photos follow the table.
        if (c == ListColumns::kPhoto || c == ListColumns::kRemarks)
            continue;
        lines << "<tr> <td width=\"50%\"><b><Font face=verdana\">&nbsp;" + escapedText(list.caption(c)) +
                     "</font></b></td>";
        // Column 0 shows the caption. Other columns show value c - 1 when the item has it, and an
        // empty cell otherwise, so reads never go past the values.
        if (c == 0)
            lines << "<td width=\"50%\"><Font face=verdana>&nbsp;" + escaped(item.caption()) +
                         "</font></td></tr>";
        else if (c - 1 < item.valueCount())
            lines << "<td width=\"50%\"><Font face=verdana >&nbsp;" + escaped(item.value(c - 1)) +
                         "</font></td></tr>";
        else
            lines << "<td width=\"50%\"><Font face=verdana ></font></td></tr>";
    }
    lines << "</table> </div>"
          << "<div align=\"right\">";
    const Photos photos = photosOf(item, page);
    // Photos are shown only when page.photos is set and at least one path names an existing file.
    if (page.photos && photos.any()) {
        lines << "<p align=\"left\">&nbsp;&nbsp;"
              << "</p><p align=\"left\">&nbsp;&nbsp;"
              << "<b><Font face=verdana>"
              << "Photo :</font></b>&nbsp;&nbsp; <b><Font face=verdana>" + spaces(15)
              << "</font></b>&nbsp; </p>"
              << "<p align=\"center\">" + spaces(15);
        if (photos.firstExists)
            lines << "<img border=\"0\" src=\"" + attribute(photos.first) + "\">" + spaces(20);
        // The paragraph is closed whether or not the second photo exists.
        lines << (photos.secondExists ? "<img border=\"0\" src=\"" + attribute(photos.second) + "\"></p>"
                                      : QByteArray("</p>"));
    }
    lines << "</table> </center> </div>"
          << "<div align=\"right\">";
    appendFooterRest(lines);
    return lines;
}

// Lines are gathered and put each time the buffer reaches 65536 bytes, so a large page takes a few
// large writes. Writing stops at the first failing put, whose error is returned.
bool write(const QList<QByteArray>& lines, QIODevice& device, QString* error)
{
    QByteArray all;
    for (const QByteArray& line : lines) {
        all += line;
        all += "\r\n";
        if (all.size() >= (1 << 16)) {
            if (!ExportFile::put(device, all, error))
                return false;
            all.clear();
        }
    }
    // The remainder is put even when empty, and its result decides the return value.
    return ExportFile::put(device, all, error);
}

} // namespace WebPageWriter
