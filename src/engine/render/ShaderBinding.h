// ShaderBinding: points the materials of an object's renderers back at the running build's shaders
// by name, for objects that came with shader copies of their own (loaded from a bundle, or kept
// across a shader reload).
#pragma once

namespace engine {

class Object;
struct Material;

class ShaderBinding {
public:
    // The build's shader of the material's shader name. A material without a shader is left alone;
    // one whose name the build lacks keeps what it has (logged) rather than drawing with nothing.
    static bool Rebind(Material& material);
    // Every material of every renderer on the object and under it, inactive ones too (a part turned
    // on later must draw like the rest). Returns how many materials now hold a build shader.
    static int RebindAll(Object* root);
};

}  // namespace engine
