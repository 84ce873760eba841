// Simplex noise in 3D.
// The hashing, off and scale come from noise_prelude.glsl, outputColor from
// output_prelude.glsl.

// Gradient of a corner: 7 x 7 points mapped onto an octahedron.
vec3 cornerGradient(float h)
{
    float j = h - 49.0 * floor(h / 49.0);
    float column = floor(j / 7.0);
    float row = floor(j - 7.0 * column);
    float x = column * (2.0 / 7.0) + (0.5 / 7.0 - 1.0);
    float y = row * (2.0 / 7.0) + (0.5 / 7.0 - 1.0);
    float z = 1.0 - abs(x) - abs(y);
    // Points below the octahedron's equator fold up over its edges.
    float below = step(z, 0.0);
    x -= below * (floor(x) * 2.0 + 1.0);
    y -= below * (floor(y) * 2.0 + 1.0);
    vec3 g = vec3(x, y, z);
    return g * taylorInvSqrt(dot(g, g));
}

float cornerShare(vec3 x, vec3 corner)
{
    float h = permute(permute(permute(corner.z) + corner.y) + corner.x);
    float m = max(0.5 - dot(x, x), 0.0);
    m = m * m;
    return m * m * dot(cornerGradient(h), x);
}

float simplexNoise(vec3 v)
{
    vec3 i = floor(v + (v.x + v.y + v.z) / 3.0);
    vec3 x0 = v - i + (i.x + i.y + i.z) / 6.0;
    // The simplex containing x0: corners ordered by x0's largest components.
    vec3 g = step(x0.yzx, x0.xyz);
    vec3 l = 1.0 - g;
    vec3 i1 = min(g.xyz, l.zxy);
    vec3 i2 = max(g.xyz, l.zxy);
    vec3 x1 = x0 - i1 + 1.0 / 6.0;
    vec3 x2 = x0 - i2 + 1.0 / 3.0;
    vec3 x3 = x0 - 0.5;
    i = vec3(mod289(i.x), mod289(i.y), mod289(i.z));
    return 105.0 * (cornerShare(x0, i) + cornerShare(x1, i + i1) + cornerShare(x2, i + i2)
        + cornerShare(x3, i + 1.0));
}

void main()
{
    vec2 st = gl_TexCoord[0].st;
    vec3 p = vec3(st.s * scale.x + off.x, st.t * scale.y + off.y, off.z);
    gl_FragColor = outputColor(min(simplexNoise(p) * 0.5 + 0.5, 1.0));
}
