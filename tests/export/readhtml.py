"""Reads a web page back as a browser's parser would and prints, as JSON on
stdout, what it shows: the title, the table rows' cell texts, the pictures
and links, and every element it found.

    readhtml.py page.htm
"""
import json
import sys
from html.parser import HTMLParser


class Page(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.title = None
        self.rows = []
        self.images = []
        self.links = []
        self.elements = set()
        self.texts = []
        self.cell = None
        self.in_title = False

    def handle_starttag(self, tag, attrs):
        self.elements.add(tag)
        attrs = dict(attrs)
        if tag == "tr":
            self.rows.append([])
        elif tag == "td":
            self.cell = []
        elif tag == "img":
            self.images.append(attrs)
        elif tag == "a":
            self.links.append(attrs.get("href"))
        elif tag == "title":
            self.in_title = True
            self.title = ""

    def handle_endtag(self, tag):
        if tag == "td" and self.cell is not None and self.rows:
            self.rows[-1].append("".join(self.cell).strip(" \r\n\t\xa0"))
            self.cell = None
        elif tag == "title":
            self.in_title = False

    def handle_data(self, data):
        self.texts.append(data)
        if self.cell is not None:
            self.cell.append(data)
        if self.in_title:
            self.title += data


def main(path):
    with open(path, "rb") as f:
        text = f.read().decode("cp1252")
    page = Page()
    page.feed(text)
    page.close()
    json.dump({"title": page.title, "rows": [r for r in page.rows if r], "images": page.images,
               "links": page.links, "elements": sorted(page.elements), "text": "".join(page.texts)},
              sys.stdout)


if __name__ == "__main__":
    main(sys.argv[1])
