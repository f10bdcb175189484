#!/usr/bin/env python3
"""Refuses SQL text that pastes in what the user typed.

Every statement of the program's sources (the text up to its semicolon) that holds SQL in a
string literal and also reads a box (text(), currentText(), toPlainText(), cleanText()) may use
the box only as a bound value: never through .arg(...) or + into the statement's text. Prints each
offending statement with its file and line and exits 1; exits 0 when there is none.

With --self-test it first checks that it finds the pasted forms in a sample."""
import pathlib
import re
import sys

SQL = re.compile(r'"[^"\n]*\b(select|insert\s+into|update|delete\s+from|replace\s+into|where|order\s+by|'
                 r'like|from|values|set)\b[^"\n]*"', re.I)
BOX = r'(?:\.|->)(?:text|currentText|toPlainText|cleanText|displayText)\(\)'
PASTED = [
    re.compile(r'\.arg\((?:[^()]|\([^()]*\))*' + BOX),               # .arg(Edit1->text())
    re.compile(BOX + r'(?:\.\w+\((?:[^()]|\([^()]*\))*\))*\s*\+\s*(?:QString\w*\()?\s*"'),  # box + "..."
    re.compile(r'"\s*\)?\s*\+\s*\w+' + BOX),                          # "..." + Edit1->text()
]
COMMENT = re.compile(r'//[^\n]*')


def offences(text):
    found = []
    text = COMMENT.sub('', text)
    start = 0
    for end in [m.end() for m in re.finditer(r';', text)] + [len(text)]:
        statement = text[start:end]
        if SQL.search(statement) and re.search(BOX, statement):
            for pattern in PASTED:
                if pattern.search(statement):
                    found.append((text.count('\n', 0, start) + 1, ' '.join(statement.split())[:200]))
                    break
        start = end
    return found


def self_test():
    bad = [
        'q.setSql({QString("select * from user where username=\'%1\'").arg(Edit1->text())});',
        'q.exec("delete from user where username=\'" + Edit1->text() + "\'");',
        'q.exec(QStringLiteral("select x from y where a like \'") + box->text().trimmed() + "%\'");',
    ]
    good = [
        'q.setSql({"select * from user where username=:un"}); q.setText("un", Edit1->text());',
        'Msg::error(QStringLiteral("Nomor %1 sudah ada").arg(Edit1->text()));',
    ]
    for sample in bad:
        if not offences(sample):
            sys.exit('self-test: not caught: ' + sample)
    for sample in good:
        if offences(sample):
            sys.exit('self-test: wrongly caught: ' + sample)


def main():
    self_test()
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else '.')
    bad = []
    for path in sorted(root.rglob('*.cpp')):
        for line, statement in offences(path.read_text(encoding='utf-8', errors='replace')):
            bad.append(f'{path}:{line}: {statement}')
    for b in bad:
        print(b)
    print(f'{len(bad)} statement(s) paste box text into SQL')
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main())
