"""Reads a workbook back with xlrd and prints what a spreadsheet program
would show of its first sheet, as JSON on stdout.

    readxls.py [--size] file.xls
"""
import json
import sys

import xlrd


def rgb(book, index):
    colour = book.colour_map.get(index)
    return None if colour is None else "%02X%02X%02X" % colour


def main(args):
    path = args[-1]
    book = xlrd.open_workbook(path, formatting_info=True)
    sheet = book.sheet_by_index(0)
    if "--size" in args:
        # A large sheet: its size and its last row only.
        json.dump({"sheets": book.sheet_names(), "rows": sheet.nrows, "columns": sheet.ncols,
                   "last": sheet.row_values(sheet.nrows - 1)}, sys.stdout)
        return
    cells = []
    for r in range(sheet.nrows):
        row = []
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            xf = book.xf_list[cell.xf_index]
            font = book.font_list[xf.font_index]
            border = xf.border
            fill = xf.background
            row.append({
                "type": xlrd.sheet.ctype_text.get(cell.ctype, str(cell.ctype)),
                "text": cell.value,
                "font": font.name,
                "height": font.height,
                "fill": fill.fill_pattern,
                "fillColour": rgb(book, fill.pattern_colour_index),
                "fillBackground": rgb(book, fill.background_colour_index),
                "borders": [border.left_line_style, border.right_line_style,
                            border.top_line_style, border.bottom_line_style],
                "borderColours": [rgb(book, border.left_colour_index),
                                  rgb(book, border.right_colour_index),
                                  rgb(book, border.top_colour_index),
                                  rgb(book, border.bottom_colour_index)],
                "horizontal": xf.alignment.hor_align,
                "vertical": xf.alignment.vert_align,
            })
        cells.append(row)
    widths = [sheet.colinfo_map[c].width if c in sheet.colinfo_map else None
              for c in range(sheet.ncols)]
    json.dump({"sheets": book.sheet_names(), "cells": cells, "widths": widths},
              sys.stdout, ensure_ascii=True)


main(sys.argv[1:])
