// A family's own header, included from its own folder only.
#pragma once
