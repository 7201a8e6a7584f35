#!/bin/sh
# Rewrites the fuzz seeds in tests/fixtures; run from the repository root.
set -e
L=tests/fixtures/listfile
T=tests/fixtures/foldertree
mkdir -p "$L" "$T"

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
