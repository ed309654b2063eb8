#!/usr/bin/python3
"""Reads an exported log as an analyst does, with pandas, and prints what it
got as JSON: the two header rows of each column, the number of data rows,
each column's type, and the values of the columns named on the command line
(as "PID/units")."""
import json
import sys

import pandas


def main():
    path, wanted = sys.argv[1], sys.argv[2:]
    table = pandas.read_csv(path, header=[0, 1])
    columns = [list(column) for column in table.columns]
    values = {}
    for name in wanted:
        pid, units = name.split("/", 1)
        values[name] = [None if pandas.isna(v) else float(v) for v in table[(pid, units)]]
    json.dump({"columns": columns, "rows": len(table),
               "types": [str(t) for t in table.dtypes], "values": values}, sys.stdout)


main()
