#!/bin/sh
# Rewrites the fuzz seeds in tests/fixtures; run from the repository root.
set -e
L=tests/fixtures/listfile
T=tests/fixtures/foldertree
C=tests/fixtures/componentstream
mkdir -p "$L" "$T" "$C"

# One item 001 with the values A and the empty text.
printf '\047\0\0\0\001\0\0\0\0\0\0\0\377\377\377\377\377\377\377\377\002\0\0\0\0\0\0\0\003001\001A\0\0\0\0\0' >"$L/one-item.pmf"
printf '\010\0\0\0\0\0\0\0' >"$L/empty.pmf"
# One item 001 with 19 empty values: 19 length bytes, then a tail of 38 zeros.
{ printf '\131\0\0\0\001\0\0\0\0\0\0\0\377\377\377\377\377\377\377\377\023\0\0\0\0\0\0\0\003001'
  head -c 57 /dev/zero; } >"$L/nineteen-values.pmf"
# 001 (A, empty) then 002 (B and the euro byte) with numbers of its own.
printf '\104\0\0\0\002\0\0\0\0\0\0\0\377\377\377\377\377\377\377\377\002\0\0\0\0\0\0\0\003001\001A\0''\005\0\0\0\002\0\0\0\001\0\0\0\001\0\0\0\357\276\255\336\003002\002B\200\0\0\0\0\0\0' >"$L/two-records.pmf"

printf 'France\r\n\tFrancs\r\n\tEuros\r\nBillets\r\n' >"$T/crlf.pmd"
printf 'France\n\tFrancs\n\tEuros\nBillets\n' >"$T/lf.pmd"
printf 'France\r\tFrancs\r\tEuros\rBillets\r' >"$T/cr.pmd"
printf 'France\r\n Francs\r\n Euros\r\nBillets\r\n' >"$T/blanks.pmd"
printf 'A\r\n\t\tC\r\n' >"$T/level-error.pmd"

# Police.pm as the program writes its default font.
printf '\377\012\000TFONTDIALOG\000\060\020\317\000\000\000TPF0\013TFontDialog\013FontDialog1\014Font.Charset\007\017DEFAULT_CHARSET\012Font.Color\007\014clWindowText\013Font.Height\002\365\011Font.Name\006\006Tahoma\012Font.Style\013\000\013MinFontSize\002\010\013MaxFontSize\002\014\007Options\013\011fdEffects\020fdForceFontExist\013fdLimitSize\000\000\000' >"$C/police-default.pm"
# Police.pm as a designer leaves it: Left and Top, no size limits.
printf '\377\012\000TFONTDIALOG\000\060\020\275\000\000\000TPF0\013TFontDialog\013FontDialog1\014Font.Charset\007\014ANSI_CHARSET\012Font.Color\007\010clMaroon\013Font.Height\002\363\011Font.Name\006\007Verdana\012Font.Style\013\006fsBold\013fsUnderline\000\007Options\013\011fdEffects\013fdLimitSize\000\004Left\002\020\003Top\003\010\001\000\000' >"$C/police-lefttop.pm"
# One object with a property of every value tag, and one child.
printf 'TPF0\006TThing\006Thing1\001N\000\001L\001\002\005\006\001a\000\002I1\002\377\002I2\003\000\200\002I4\004\240\206\001\000\001E\005\000\000\000\000\000\000\000\200\377\077\001S\006\002ab\002Id\007\005clRed\001F\010\001T\011\001B\012\002\000\000\000\001\002\003Set\013\006fsBold\000\002LS\014\003\000\000\000xyz\003Nil\015\001C\016\001\001W\002\062\000\000\002Sg\017\000\000\300\077\002Cu\020\230\072\000\000\000\000\000\000\001D\021\000\000\000\000\000\000\340\077\002WS\022\001\000\000\000\254\040\002I8\023\000\000\000\000\001\000\000\000\000\006TChild\006Child1\000\000\000' >"$C/alltags.bin"

K=tests/fixtures/colortext
I=tests/fixtures/inifile
mkdir -p "$K" "$I"
printf 'clRed' >"$K/name.txt"
printf '$000080FF' >"$K/hex.txt"
printf '16711680' >"$K/decimal.txt"
printf 'clHighlight' >"$K/system.txt"
printf '[Software%%2FPelmora%%2FGeneral]\r\nH=273\r\nTips=0\r\n\r\n[Software%%2FPelmora%%2FMain]\r\nLvs_Columns=120, 60, 80\r\ncoloun0=80\r\n' >"$I/settings.ini"
