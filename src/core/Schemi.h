#pragma once

// The two plant schemes as the floors above name them.

namespace depuris {

// The two plant schemes, as the menu "Schema d'impianto" offers them.
enum class SchemaImpianto { nd, bod };

// The scheme an edit of a field recalculates, if any.
enum class SchemaRicalcolo { nd, bod, nessuno };

}  // namespace depuris
