// The developer tools' library. Each tool lives in a folder of its own below this one.
namespace lark::devtools {}
