#pragma once
// What the about box says of the program's makers, in one place. The addresses are of the
// reserved example domain, so they can never lead to somebody else's site.

namespace AboutTexts {
inline constexpr const char* Name = "Quiletta 1.11 (temporizador de apagado automático)";
inline constexpr const char* CopyRight = "© 2026 los desarrolladores de Quiletta";
inline constexpr const char* WebAddress = "quiletta.example.org"; // shown without a scheme
inline constexpr const char* Contact = "contáctenos por email en quiletta@example.org";
} // namespace AboutTexts
