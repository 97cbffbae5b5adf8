"""Names the cases of an end-to-end harness, one a line, as the harness runs
them (see case in window.py), for CTest to make a test of each. Reads the
source alone, importing nothing of it: the rows of a table are literals, or
the keys of a module-level dict (@case(*TABLE)). A case marked
@unsanitized is followed by that word.
    list_cases.py HARNESS.py"""
import ast
import sys


def table(tree, name):
    for node in tree.body:
        if isinstance(node, ast.Assign) and any(getattr(t, "id", None) == name for t in node.targets):
            items = node.value.keys if isinstance(node.value, ast.Dict) else node.value.elts
            return [ast.literal_eval(item) for item in items]
    raise SystemExit(f"no module-level table {name}")


def rows(tree, arguments):
    for argument in arguments:
        if isinstance(argument, ast.Starred):
            yield from table(tree, argument.value.id)
        else:
            yield ast.literal_eval(argument)


def listed(path):
    tree = ast.parse(open(path, encoding="utf-8").read(), path)
    for node in tree.body:
        if not isinstance(node, ast.FunctionDef):
            continue
        names = [getattr(d, "id", None) for d in node.decorator_list]
        tag = " unsanitized" if "unsanitized" in names else ""
        for decorator in node.decorator_list:
            if isinstance(decorator, ast.Name) and decorator.id == "case":
                yield node.name + tag
            elif isinstance(decorator, ast.Call) and getattr(decorator.func, "id", None) == "case":
                for row in rows(tree, decorator.args):
                    yield f"{node.name}.{row}{tag}"


if __name__ == "__main__":
    print("\n".join(listed(sys.argv[1])))
