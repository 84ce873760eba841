// Classic Perlin noise in 3D with the quintic fade.
// The hashing, off and scale come from noise_prelude.glsl, outputColor from
// output_prelude.glsl.

// Gradient at a lattice point: 7 x 7 points mapped onto an octahedron.
vec3 latticeGradient(vec3 corner)
{
    float h = permute(permute(permute(corner.x) + corner.y) + corner.z);
    float gx = h / 7.0;
    float gy = fract(floor(gx) / 7.0) - 0.5;
    gx = fract(gx);
    float gz = 0.5 - abs(gx) - abs(gy);
    // Points below the octahedron's equator fold up over its edges.
    float below = step(gz, 0.0);
    gx -= below * (step(0.0, gx) - 0.5);
    gy -= below * (step(0.0, gy) - 0.5);
    vec3 g = vec3(gx, gy, gz);
    return g * taylorInvSqrt(dot(g, g));
}

vec3 fade(vec3 t)
{
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

float cornerValue(vec3 i0, vec3 i1, vec3 f0, vec3 corner)
{
    vec3 lattice = mix(i0, i1, corner);
    return dot(latticeGradient(lattice), f0 - corner);
}

float classicNoise(vec3 p)
{
    vec3 low = floor(p);
    vec3 i0 = vec3(mod289(low.x), mod289(low.y), mod289(low.z));
    vec3 i1 = vec3(mod289(low.x + 1.0), mod289(low.y + 1.0), mod289(low.z + 1.0));
    vec3 f0 = fract(p);
    float n000 = cornerValue(i0, i1, f0, vec3(0.0, 0.0, 0.0));
    float n100 = cornerValue(i0, i1, f0, vec3(1.0, 0.0, 0.0));
    float n010 = cornerValue(i0, i1, f0, vec3(0.0, 1.0, 0.0));
    float n110 = cornerValue(i0, i1, f0, vec3(1.0, 1.0, 0.0));
    float n001 = cornerValue(i0, i1, f0, vec3(0.0, 0.0, 1.0));
    float n101 = cornerValue(i0, i1, f0, vec3(1.0, 0.0, 1.0));
    float n011 = cornerValue(i0, i1, f0, vec3(0.0, 1.0, 1.0));
    float n111 = cornerValue(i0, i1, f0, vec3(1.0, 1.0, 1.0));
    vec3 t = fade(f0);
    float near = mix(mix(n000, n100, t.x), mix(n010, n110, t.x), t.y);
    float far = mix(mix(n001, n101, t.x), mix(n011, n111, t.x), t.y);
    return 2.2 * mix(near, far, t.z);
}

void main()
{
    vec2 st = gl_TexCoord[0].st;
    vec3 p = vec3(st.s * scale.x + off.x, st.t * scale.y + off.y, off.z);
    gl_FragColor = outputColor(min(classicNoise(p) * 0.5 + 0.5, 1.0));
}
