"""Checks an installed Debian copyright file against the LICENSE the build configured.

    copyright_check.py <usr/share/doc/kelmira/copyright> <build>/resources/LICENSE

The file must parse strictly as Debian's machine-readable copyright format 1.0, cover every
file with one Files: * paragraph that names the holder and year of LICENSE, and give the
Expat (MIT) licence with the terms of LICENSE word for word.
"""
import re
import sys

from debian.copyright import Copyright

with open(sys.argv[1], encoding="utf-8") as f:
    copyright = Copyright(f, strict=True)
with open(sys.argv[2], encoding="utf-8") as f:
    licence = f.read()
notice = re.search(r"^Copyright \(c\) (.+)$", licence, re.M).group(1)
terms = licence[licence.index("Permission"):]

files = copyright.find_files_paragraph("usr/bin/kelmira")
assert files is not None and files.files == ("*",), "no Files: * paragraph"
assert files.copyright == notice, f"Copyright: {files.copyright}; LICENSE: {notice}"
assert files.license.synopsis == "Expat", f"License: {files.license.synopsis}"
text = files.license.text or next(
    p.license.text for p in copyright.all_license_paragraphs() if p.license.synopsis == "Expat")
assert text.split() == terms.split(), "the Expat text is not the terms of LICENSE"
